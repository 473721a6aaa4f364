#pragma once
// The debug log: plain lines, no levels. A line goes to the current world's sink, else to the
// thread's, else to stderr.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

void Log(std::string_view line);

// Outside text (a path, a name from a file) quoted into a line: line breaks and other control
// characters written as escapes (\n, \x01), so the line stays one line and readable.
std::string OneLine(std::string_view text);

using LogSink = std::function<void(std::string_view)>;
// Replaces the calling thread's sink; returns the previous one. An empty sink restores stderr.
LogSink SetLogSink(LogSink sink);
// The same for one world's lines: they go there instead of to the thread's sink.
LogSink SetLogSink(World& world, LogSink sink);

// Collects the calling thread's log lines while it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace platform
