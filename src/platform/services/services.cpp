#include "platform/services/services.h"

namespace platform {

namespace {

template <class Service, class StandIn>
Service& Get() {
    if (!World::HasCurrent()) {
        // One per thread and service, kept until the thread ends, so its state carries over
        // between calls made outside a world.
        thread_local StandIn noWorld;
        return noWorld;
    }
    World& world = World::Current();
    if (auto* s = world.GetSystem<Service>())
        return *s;
    // Added under Service, the type the lookup above asks for, not under StandIn.
    return *world.AddSystemAs<Service, StandIn>();
}

// Offline, nothing can be bought.
class OfflineStore : public TestStore {
  public:
    // With its empty product list a plain TestStore would complete every purchase; declining makes
    // them fail instead.
    OfflineStore() { SetDeclining(true); }
};

}  // namespace

AnalyticsService& Analytics() {
    return Get<AnalyticsService, RecordingAnalytics>();
}
RemoteConfigProvider& RemoteConfig() {
    return Get<RemoteConfigProvider, ScriptedRemoteConfig>();
}
RewardedVideoService& RewardedVideos() {
    return Get<RewardedVideoService, ScriptedRewardedVideo>();
}
BannerAdService& BannerAds() {
    return Get<BannerAdService, ScriptedBannerAds>();
}
InterstitialService& Interstitials() {
    return Get<InterstitialService, ScriptedInterstitials>();
}
SocialService& Social() {
    return Get<SocialService, ScriptedSocial>();
}
LocalNotificationService& LocalNotifications() {
    return Get<LocalNotificationService, MemoryNotifications>();
}
PurchaseService& Purchases() {
    return Get<PurchaseService, OfflineStore>();
}

}  // namespace platform
