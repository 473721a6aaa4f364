#pragma once
// Facts about the device and the system handler for links.

#include <functional>
#include <string>

namespace platform {

class World;

struct DeviceInfo {
    std::string model;            // e.g. "x86_64 desktop"
    std::string operatingSystem;  // e.g. "Linux 6.1.0"
};

// The facts the current world was given (SetDeviceInfo), else this machine's.
DeviceInfo GetDeviceInfo();
// A world that plays a device of its own (a recorded run, a test) says so here.
void SetDeviceInfo(World& world, DeviceInfo info);

// Opens a link (mail, web page, store listing) with the system's handler. The link is passed
// as one argument to the handler program; no shell ever sees it. Only mailto:, https: and the
// store's market: links are opened. Returns false when the link is refused (empty, control
// characters, another scheme) or the handler could not start.
bool OpenUrl(const std::string& url);

// Tests and the backends replace the handler, for one world or for the calling thread; the
// current world's is used, else the thread's, else the system's. Each returns the handler it
// replaced; an empty one removes it.
using UrlHandler = std::function<bool(const std::string&)>;
UrlHandler SetUrlHandler(UrlHandler handler);
UrlHandler SetUrlHandler(World& world, UrlHandler handler);

// Sends the app to the background without closing it (the back key on the map). The backend
// that shows the game installs the handler (the window minimises); with none, nothing happens
// and false comes back with one log line.
bool MoveAppToBackground();
// Found like the link handler: the current world's, else the thread's.
using BackgroundHandler = std::function<bool()>;
BackgroundHandler SetBackgroundHandler(BackgroundHandler handler);
BackgroundHandler SetBackgroundHandler(World& world, BackgroundHandler handler);

}  // namespace platform
