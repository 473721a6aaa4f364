#pragma once
// The map's panels on a small scene of their own, headless: the long-lived controllers, a
// canvas over a map background, the panels built as the map builds them, and the scene start
// that offers the rate panel. Reloading the scene is the next visit to the map.
//
//   MenuFixture menu({.storedInts = {{"active_level", 6}}});
//   EXPECT_EQ(menu.Screens(), Screens{"RatePanel"});

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_sounds.h"
#include "menu/menu_panels.h"
#include "menu/ui_side_panel.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/remote_config.h"
#include "platform/services/services.h"
#include "platform/services/social.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "progress/user_settings.h"
#include "scenes/game_setup.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/widgets.h"
#include "scenes/menu_panels.h"
#include "services/firebase_controller.h"

namespace bonbrio::testing {

struct MenuOptions {
    std::map<std::string, int> storedInts = {};
    std::map<std::string, bool> storedBools = {};
    // A remote "firstRatingLevel" that the remote values' fetch brings; none keeps the default.
    std::optional<int> remoteFirstRatingLevel = std::nullopt;
    // A scripted social service in the world; without one the build has none.
    bool socialProvider = false;
    int screenWidth = 1080, screenHeight = 1920;
};

// What the map scene does with the panels at its start.
class MenuSceneStart : public platform::Component {
  public:
    void Start() override {
        if (MenuPanels* panels = MenuPanels::Instance(world()))
            panels->OfferRatePanel();
    }
};

inline constexpr const char* kMenuTestScene = "MenuPanelsTest";

inline void BuildMenuTestScene(platform::World& world) {
    platform::GameObject* canvas = kit::CreateSceneCanvas(world)->gameObject();
    kit::UiImage(canvas, "Map", "Sprites/Map/map-background", {0, 0}, {0, 0},
                 kit::Anchor::Stretch());
    scenes::BuildMenuPanels(canvas);
    world.CreateObject("SceneStart")->AddComponent<MenuSceneStart>();
}

class MenuFixture {
  public:
    explicit MenuFixture(MenuOptions options = {}) {
        platform::HeadlessOptions o;
        o.resourceRoots = {BONBRIO_RESOURCE_DIR};
        o.screenWidth = options.screenWidth;
        o.screenHeight = options.screenHeight;
        run_ = std::make_unique<platform::HeadlessRunner>(std::move(o));
        platform::World& w = run_->world();
        platform::WorldScope scope(w);
        for (const auto& [key, value] : options.storedInts)
            platform::Prefs().SetInt(key, value);
        for (const auto& [key, value] : options.storedBools)
            platform::Prefs().SetBool(key, value);
        auto sounds = sounds_;
        SetSoundPlayer(w, [sounds](GameSounds sound, float) { sounds->push_back(sound); });
        if (options.socialProvider)
            social_ = &platform::InstallService<platform::SocialService>(
                w, std::make_unique<platform::ScriptedSocial>());
        if (options.remoteFirstRatingLevel) {
            auto& remote = platform::InstallService<platform::RemoteConfigProvider>(
                w, std::make_unique<platform::ScriptedRemoteConfig>());
            remote.SetFetchResult(platform::FetchOutcome::Completed,
                                  {{"firstRatingLevel", *options.remoteFirstRatingLevel}});
            w.CreateObject("FirebaseController")->AddComponent<FirebaseController>();
            // The remote values arrive before the map opens.
            run_->RunFor(1);
        }
        CreatePersistentControllers(w);
        w.scenes().Register(kMenuTestScene, &BuildMenuTestScene);
        EnterMap();
    }

    // Loads the map scene (again) and lets it start.
    void EnterMap() {
        run_->world().scenes().LoadScene(kMenuTestScene);
        run_->Step(2);
    }

    platform::HeadlessRunner& run() { return *run_; }
    platform::World& world() { return run_->world(); }
    MenuPanels& panels() { return *MenuPanels::Instance(world()); }
    UISidePanel& side() { return *panels().sidePanel; }
    UserSettings& settings() { return *UserSettings::Instance(world()); }
    platform::ScriptedSocial* social() { return social_; }

    // Presses a shown button by its handler's name and runs that frame.
    bool Press(const std::string& handlerName) {
        const bool pressed = platform::PressButtonByName(world(), handlerName);
        run_->Step();
        return pressed;
    }
    void RunFor(double seconds) { run_->RunFor(seconds); }
    std::vector<std::string> Screens() { return panels().ShownScreens(); }
    const std::vector<GameSounds>& Sounds() const { return *sounds_; }

  private:
    std::unique_ptr<platform::HeadlessRunner> run_;
    std::shared_ptr<std::vector<GameSounds>> sounds_ = std::make_shared<std::vector<GameSounds>>();
    platform::ScriptedSocial* social_ = nullptr;
};

}  // namespace bonbrio::testing
