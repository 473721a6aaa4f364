/*
 * Sends each line to the sink that the hook finds, or to stderr when there is none. LogCapture
 * builds on the thread's sink: it installs one that stores lines and puts the previous one back
 * when destroyed.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/world.h"

namespace platform {

namespace {
using Sink = WorldHook<struct LogSinkTag, LogSink>;
}  // namespace

void Log(std::string_view line) {
    if (const LogSink* s = Sink::Get()) {
        (*s)(line);
        return;
    }
    // A string_view need not end in NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string OneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20
        // test below.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\t')
            line += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            line += "\\x";
            line += kHex[c >> 4];
            line += kHex[c & 15];
        } else
            line += ch;
    }
    return line;
}

LogSink SetLogSink(LogSink sink) {
    return Sink::SetForThread(std::move(sink));
}

LogSink SetLogSink(World& world, LogSink sink) {
    return Sink::Set(world, std::move(sink));
}

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](std::string_view l) { lines_.emplace_back(l); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, or an older sink is put back too
    // early.
    SetLogSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace platform
