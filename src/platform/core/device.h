#pragma once
// Facts about the device and the system handler for links.

#include <functional>
#include <string>

namespace platform {

struct DeviceInfo {
    std::string model;            // e.g. "x86_64 desktop"
    std::string operatingSystem;  // e.g. "Linux 6.1.0"
};

DeviceInfo GetDeviceInfo();

// Opens a link (mail, web page, store listing) with the system's handler. The link is passed
// as one argument to the handler program; no shell ever sees it. Returns false when the link is
// refused (empty, control characters, unknown scheme) or the handler could not start.
bool OpenUrl(const std::string& url);

// Tests and the headless backend replace the handler; an empty handler restores the system's.
using UrlHandler = std::function<bool(const std::string&)>;
UrlHandler SetUrlHandler(UrlHandler handler);

// Sends the app to the background without closing it (the back key on the map). The backend
// that shows the game installs the handler (the window minimises); with none, nothing happens
// and false comes back with one log line.
bool MoveAppToBackground();
using BackgroundHandler = std::function<bool()>;
// Returns the previous handler; an empty one removes it.
BackgroundHandler SetBackgroundHandler(BackgroundHandler handler);

}  // namespace platform
