/*
 * Reports device facts and carries out two requests to the system: opening a link and going to the
 * background. Each one asks its hook first and has its own answer when none is set: the machine's
 * uname data, a spawned handler program, or a log line and false. Links are checked before the
 * hook is asked, so a replacement handler receives only accepted ones.
 */
#include "platform/core/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

extern char** environ;

namespace platform {

namespace {
using Urls = WorldHook<struct UrlHandlerTag, UrlHandler>;
using Backgrounds = WorldHook<struct BackgroundHandlerTag, BackgroundHandler>;
using Devices = WorldHook<struct DeviceInfoTag, std::optional<DeviceInfo>>;

DeviceInfo ThisMachine() {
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
}  // namespace

DeviceInfo GetDeviceInfo() {
    if (const auto* d = Devices::Get())
        return **d;
    return ThisMachine();
}

void SetDeviceInfo(World& world, DeviceInfo info) {
    Devices::Set(world, std::move(info));
}

namespace {

// The scheme must match in lower case at the very start, so "HTTPS:" or a leading space is
// refused. The length limit counts bytes, and 8192 itself still passes.
bool Acceptable(const std::string& url) {
    if (url.empty() || url.size() > 8192)
        return false;
    // Read as unsigned, since with a signed char the bytes from 0x80 up would be negative and fail
    // the test below as control characters.
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f)
            return false;
    // A leading '-' would read as an option to the handler program.
    if (url[0] == '-')
        return false;
    // Only what the game opens: mail, web pages over https and the store's own listing.
    for (std::string_view scheme : {"https:", "mailto:", "market:"})
        if (url.compare(0, scheme.size(), scheme) == 0)
            return true;
    return false;
}

bool SpawnSystemHandler(const std::string& url) {
    const char* program = "xdg-open";
    // argv needs writable strings, so the link is copied; the copy outlives the spawn call.
    std::string arg = url;
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log("open link: no system handler (xdg-open) could be started");
        return false;
    }
    // Reap earlier handlers without blocking the frame: xdg-open returns quickly after
    // handing the link over.
    static std::mutex lock;
    // Shared by all callers in the process, hence the lock.
    static std::vector<pid_t> running;
    const std::lock_guard<std::mutex> hold(lock);
    running.push_back(pid);
    std::erase_if(running, [](pid_t p) {
        int status = 0;
        // waitpid gives 0 while the child still runs, which keeps it listed for the next opened
        // link to check. Its pid (ended) or -1 (nothing to wait for) removes it. Without this,
        // ended handlers would stay behind as zombies.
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
    // The hook's answer is final: if it returns false, the system handler is not tried.
    if (const UrlHandler* h = Urls::Get())
        return (*h)(url);
    return SpawnSystemHandler(url);
}

UrlHandler SetUrlHandler(UrlHandler handler) {
    return Urls::SetForThread(std::move(handler));
}

UrlHandler SetUrlHandler(World& world, UrlHandler handler) {
    return Urls::Set(world, std::move(handler));
}

bool MoveAppToBackground() {
    if (const BackgroundHandler* h = Backgrounds::Get())
        return (*h)();
    Log("move to background: no window to send back");
    return false;
}

BackgroundHandler SetBackgroundHandler(BackgroundHandler handler) {
    return Backgrounds::SetForThread(std::move(handler));
}

BackgroundHandler SetBackgroundHandler(World& world, BackgroundHandler handler) {
    return Backgrounds::Set(world, std::move(handler));
}

}  // namespace platform
