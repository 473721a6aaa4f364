/*
 * Fills a world with the desktop providers and then with the controllers that use them. Each
 * provider is installed under its platform interface, so the controllers depend only on that
 * interface and not on the desktop class behind it. Providers go in first, because a controller
 * such as IronSourceController keeps the provider it finds on first use.
 */
#include "services/service_setup.h"

#include <memory>

#include "platform/services/data_folder.h"
#include "platform/services/services.h"
#include "services/admob_controller.h"
#include "services/build_settings.h"
#include "services/desktop_ads.h"
#include "services/desktop_social.h"
#include "services/desktop_store.h"
#include "services/facebook_controller.h"
#include "services/firebase_controller.h"
#include "services/iron_source_controller.h"
#include "services/local_notification_controller.h"
#include "services/store_products.h"

namespace bonbrio {

void InstallGameServiceProviders(platform::World& world, const GameServiceOptions& options) {
    // A path in the options wins over the build setting, which lets a caller run with its own
    // remote values.
    const std::string remote = options.remoteConfigFile.empty() ? build_settings::RemoteConfigFile()
                                                                : options.remoteConfigFile;
    platform::InstallService<platform::RemoteConfigProvider>(
        world, std::make_unique<platform::FileRemoteConfig>(remote));
    platform::InstallService<platform::RewardedVideoService>(
        world, std::make_unique<DesktopRewardedVideo>(world));
    platform::InstallService<platform::BannerAdService>(world,
                                                        std::make_unique<DesktopBannerAds>(world));
    platform::InstallService<platform::InterstitialService>(
        world, std::make_unique<DesktopInterstitials>(world));
    InstallDesktopStore(world);
    // As with the remote file, an empty option selects the default, here a file in the data
    // folder; a caller that names its own file keeps its login apart from the player's.
    const std::string session = options.socialSessionFile.empty()
                                    ? platform::DataFilePath("social_session.json")
                                    : options.socialSessionFile;
    platform::InstallService<platform::SocialService>(
        world, std::make_unique<DesktopSocial>(world, session, build_settings::FacebookAppId()));
}

void InstallDesktopStore(platform::World& world) {
    const auto& products = StoreProducts();
    // StoreProducts() gives a fixed array, while DesktopStore is handed a vector, so the ten
    // products are copied in the same order.
    platform::InstallService<platform::PurchaseService>(
        world, std::make_unique<DesktopStore>(
                   world, std::vector<StoreProduct>(products.begin(), products.end())));
}

platform::GameObject* CreateServiceControllers(platform::World& world) {
    // Once per world, as the controllers it makes (a second call gives the first's object).
    if (FirebaseController* remote = FirebaseController::Instance(world))
        return remote->gameObject();
    platform::GameObject* o = world.CreateObject("Services");
    o->AddComponent<FirebaseController>();
    o->AddComponent<IronSourceController>();
    o->AddComponent<AdmobController>();
    o->AddComponent<FacebookAnalyticsController>();
    o->AddComponent<LocalNotificationController>();
    // Set here for the shared object as a whole, so it is kept from the moment it is made and not
    // only once a controller's Start has run.
    world.DontDestroyOnLoad(o);
    return o;
}

void SetRewardedVideosCompleteAtOnce(platform::World& world, bool on) {
    // The cast gives null both when the world has no rewarded-video service and when it has one of
    // another class; in either case a desktop provider is installed and used for the switch. Call
    // this before the controllers first use the service, since IronSourceController keeps the
    // provider it found.
    auto* video =
        dynamic_cast<DesktopRewardedVideo*>(world.GetSystem<platform::RewardedVideoService>());
    if (!video)
        video = &platform::InstallService<platform::RewardedVideoService>(
            world, std::make_unique<DesktopRewardedVideo>(world));
    video->SetCompleteAtOnce(on);
}

}  // namespace bonbrio
