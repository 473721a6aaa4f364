#include "platform/core/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

DeviceInfo GetDeviceInfo() {
    DeviceInfo d;
    utsname u{};
    if (uname(&u) == 0) {
        d.model = std::string(u.machine) + " desktop";
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
    } else {
        d.model = "desktop";
        d.operatingSystem = "unknown";
    }
    return d;
}

namespace {
UrlHandler& Handler() {
    static UrlHandler h;
    return h;
}

bool Acceptable(const std::string& url) {
    if (url.empty() || url.size() > 8192)
        return false;
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f)
            return false;
    // A leading '-' would read as an option to the handler program.
    if (url[0] == '-')
        return false;
    for (std::string_view scheme : {"https:", "http:", "mailto:", "market:"})
        if (url.compare(0, scheme.size(), scheme) == 0)
            return true;
    return false;
}

bool SpawnSystemHandler(const std::string& url) {
    const char* program = "xdg-open";
    std::string arg = url;
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log("open link: no system handler (xdg-open) could be started");
        return false;
    }
    // Reap earlier handlers without blocking the frame: xdg-open returns quickly after
    // handing the link over.
    static std::vector<pid_t> running;
    running.push_back(pid);
    std::erase_if(running, [](pid_t p) {
        int status = 0;
        return waitpid(p, &status, WNOHANG) != 0;
    });
    return true;
}
}  // namespace

bool OpenUrl(const std::string& url) {
    if (!Acceptable(url)) {
        Log("open link: refused a malformed link");
        return false;
    }
    if (auto& h = Handler())
        return h(url);
    return SpawnSystemHandler(url);
}

UrlHandler SetUrlHandler(UrlHandler handler) {
    UrlHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

namespace {
BackgroundHandler& Background() {
    static BackgroundHandler h;
    return h;
}
}  // namespace

bool MoveAppToBackground() {
    if (auto& h = Background())
        return h();
    Log("move to background: no window to send back");
    return false;
}

BackgroundHandler SetBackgroundHandler(BackgroundHandler handler) {
    BackgroundHandler old = std::move(Background());
    Background() = std::move(handler);
    return old;
}

}  // namespace platform
