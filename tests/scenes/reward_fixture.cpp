/*
 * Builds a headless world holding only the map's reward screens, and gives tests ways to press its
 * buttons, run its clock and read back what happened. The constructor fills the preferences, then
 * installs the sound recorder, controllers and services, and builds the screens last. Actions go
 * through the runner; results come from the live wheel, the shared list of sounds and the recorded
 * analytics. Calls that rely on the current world open a WorldScope first.
 */
#include "reward_fixture.h"

#include <gtest/gtest.h>

#include "board/game_sounds.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "scenes/game_setup.h"
#include "scenes/kit/canvas.h"
#include "services/service_setup.h"

namespace bonbrio::testing {

RewardWorld::RewardWorld(RewardOptions options) : sounds_(std::make_shared<std::vector<int>>()) {
    platform::HeadlessOptions o;
    o.resourceRoots = {BONBRIO_RESOURCE_DIR, BONBRIO_GENERATED_DIR};
    o.seed = options.seed;
    o.epochSeconds = options.epochSeconds;
    o.screenWidth = options.screenWidth;
    o.screenHeight = options.screenHeight;
    o.store = std::move(options.store);
    run_ = std::make_unique<platform::HeadlessRunner>(std::move(o));
    platform::World& w = run_->world();
    platform::WorldScope scope(w);
    // Stored values go in before any controller or screen exists, so whatever reads them while
    // being built already finds the test's values.
    for (const auto& [key, value] : options.ints)
        platform::Prefs().SetInt(key, value);
    for (const auto& [key, value] : options.strings)
        platform::Prefs().SetString(key, value);
    // The player holds its own share of the list instead of pointing at this object. sounds_ is
    // declared after run_ and so destroyed first; a sound played while the world is torn down
    // still has a list to go to.
    auto sounds = sounds_;
    SetSoundPlayer(
        w, [sounds](GameSounds sound, float) { sounds->push_back(static_cast<int>(sound)); });
    CreatePersistentControllers(w);
    if (options.instantVideos)
        SetRewardedVideosCompleteAtOnce(w, true);
    else
        platform::InstallService<platform::RewardedVideoService>(
            w, std::make_unique<platform::ScriptedRewardedVideo>());
    CreateServiceControllers(w);
    platform::GameObject* canvas = kit::CreateSceneCanvas(w)->gameObject();
    screens_ = scenes::BuildRewardScreens(canvas);
    run_->Step();
}

RewardWorld::~RewardWorld() = default;

UserSettings& RewardWorld::settings() const {
    return *UserSettings::Instance(run_->world());
}

bool RewardWorld::Press(const std::string& handlerName) {
    bool pressed = false;
    {
        platform::WorldScope scope(world());
        pressed = platform::PressButtonByName(world(), handlerName);
    }
    // The frame runs even when no button was pressed, so a failed press also moves the clock on.
    run_->Step();
    return pressed;
}

void RewardWorld::RunFor(double seconds) {
    run_->RunFor(seconds);
}

bool RewardWorld::SpinToPrize() {
    if (!Press("ButtonSpinWithVideo"))
        return false;
    return run_->RunUntil([this] { return wheel().PrizeShown(); }, 20);
}

std::vector<std::string> RewardWorld::ShownGifts() const {
    std::vector<std::string> out;
    // Empty slots are skipped, and a gift counts only if its parents are active too, so a closed
    // wheel shows none.
    for (const auto& g : wheel().gifts)
        if (g && g->activeInHierarchy())
            out.push_back(g->name());
    return out;
}

int RewardWorld::SoundCount(GameSounds sound) const {
    int n = 0;
    for (int s : *sounds_)
        n += s == static_cast<int>(sound);
    return n;
}

int RewardWorld::Events(const std::string& name) const {
    platform::WorldScope scope(run_->world());
    // The cast is to a reference, so it throws std::bad_cast if the world's analytics are not the
    // recording kind.
    const auto& analytics =
        dynamic_cast<const platform::RecordingAnalytics&>(platform::Analytics());
    int n = 0;
    for (const auto& e : analytics.events())
        n += e.name == name || (e.name.empty() && e.parameter && e.parameter->name == name);
    return n;
}

std::vector<std::string> RewardWorld::Earned(const std::string& what) const {
    platform::WorldScope scope(run_->world());
    const auto& analytics =
        dynamic_cast<const platform::RecordingAnalytics&>(platform::Analytics());
    std::vector<std::string> out;
    for (const auto& e : analytics.events()) {
        if (e.kind != platform::AnalyticsKind::EarnVirtualCurrency || !e.parameter ||
            e.parameter->name != what)
            continue;
        // Whole numbers and texts both come back as text, so 50 is returned as "50"; a value of
        // another type is left out.
        if (const auto* i = std::get_if<std::int64_t>(&e.parameter->value))
            out.push_back(std::to_string(*i));
        else if (const auto* t = std::get_if<std::string>(&e.parameter->value))
            out.push_back(*t);
    }
    return out;
}

}  // namespace bonbrio::testing
