#pragma once
// Installing the outside services the game's controllers talk to. Call before the first scene
// loads: the controllers find their services when they start.

#include <string>

#include "platform/core/world.h"

namespace bonbrio {

struct GameServiceOptions {
    // Empty: the build's remote configuration file (BONBRIO_REMOTE_CONFIG_FILE).
    std::string remoteConfigFile;
    // Empty: "social_session.json" in the data folder, where the desktop account service keeps
    // the player's login between runs.
    std::string socialSessionFile;
};

// The desktop game's providers on top of the platform's: remote values from the build's JSON
// file (replacing a remote configuration installed before), the on-screen rewarded video,
// banner and interstitial, the desktop store and the desktop account service.
void InstallGameServiceProviders(platform::World& world, const GameServiceOptions& options = {});

// The desktop store selling the build's products (replacing a store installed before).
void InstallDesktopStore(platform::World& world);

// The long-lived service controllers (remote values, rewarded videos, banner and
// interstitials, the social service's activation reports, local notifications) on one object that
// survives scene loads. Call after the providers are installed; once per world: called again, it
// makes nothing and gives the first object.
platform::GameObject* CreateServiceControllers(platform::World& world);

// The simulator's switch: with `on`, every rewarded video completes at once (opened, started,
// ended, rewarded and closed over the next frames; nothing shown), so scenarios reach the
// video rewards. Installs the desktop rewarded-video provider when the world has another one.
void SetRewardedVideosCompleteAtOnce(platform::World& world, bool on);

}  // namespace bonbrio
