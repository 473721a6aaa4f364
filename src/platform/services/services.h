#pragma once
// The outside services of the current world. Each is a world system registered under its
// interface; a world that has none gets a stand-in that behaves as if offline (remote values
// never arrive, no ads fill, no videos, nothing can be bought, the player is logged out),
// records what was asked, and keeps no files. Backends install the real providers at start.

#include <memory>

#include "platform/core/world.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/notifications.h"
#include "platform/services/purchases.h"
#include "platform/services/remote_config.h"
#include "platform/services/social.h"

namespace platform {

AnalyticsService& Analytics();
RemoteConfigProvider& RemoteConfig();
RewardedVideoService& RewardedVideos();
BannerAdService& BannerAds();
InterstitialService& Interstitials();
SocialService& Social();
LocalNotificationService& LocalNotifications();
PurchaseService& Purchases();

// Makes `provider` the world's service of interface Service (e.g.
// InstallService<AnalyticsService>(world, std::make_unique<RecordingAnalytics>())). Meant once
// per world, before game code asks for it.
template <class Service, class Provider>
Provider& InstallService(World& world, std::unique_ptr<Provider> provider) {
    static_assert(std::is_base_of_v<Service, Provider>);
    Provider& p = *provider;
    world.AdoptSystem<Service>(std::unique_ptr<Service>(std::move(provider)));
    return p;
}

}  // namespace platform
