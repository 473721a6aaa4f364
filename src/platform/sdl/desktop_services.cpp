/*
 * Sets up three of the world's services, each working on its own file in the data folder.
 */
#include "platform/sdl/desktop_services.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/services/data_folder.h"
#include "platform/services/services.h"

namespace platform::sdl {

void InstallDesktopServices(World& world) {
    InstallService<AnalyticsService>(
        world, std::make_unique<JsonLinesAnalytics>(DataFilePath("analytics.jsonl")));
    InstallService<RemoteConfigProvider>(
        world, std::make_unique<FileRemoteConfig>(DataFilePath("remote_config.json")));
    // The lambda holds a reference to the world and reads its clock each time it runs, so the
    // world must outlive this provider.
    InstallService<LocalNotificationService>(
        world, std::make_unique<FileNotifications>(DataFilePath("notifications.json"), [&world] {
            return world.clock().Now().epochSeconds;
        }));
}

}  // namespace platform::sdl
