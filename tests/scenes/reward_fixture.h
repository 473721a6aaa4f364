#pragma once
// The map's rewards on a canvas of their own: the wheel and chest buttons and screens built by
// the scene's builder, over the long-lived controllers and the services, on the virtual clock.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/sound_ids.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/store/settings_store.h"
#include "progress/user_settings.h"
#include "rewards/candy_wheel_script.h"
#include "rewards/candy_wheel_timer_script.h"
#include "rewards/chest_script.h"
#include "scenes/reward_screens.h"

namespace bonbrio::testing {

struct RewardOptions {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    // Every rewarded video completes over the next frames; without, none is available.
    bool instantVideos = true;
    std::uint64_t seed = 7;
    std::int64_t epochSeconds = 1767225600;  // 2026-01-01 00:00
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Null: an in-memory store.
    std::unique_ptr<platform::SettingsStore> store;
};

class RewardWorld {
  public:
    explicit RewardWorld(RewardOptions options = {});
    ~RewardWorld();
    RewardWorld(const RewardWorld&) = delete;
    RewardWorld& operator=(const RewardWorld&) = delete;

    platform::HeadlessRunner& run() { return *run_; }
    platform::World& world() { return run_->world(); }
    const scenes::RewardScreens& screens() const { return screens_; }
    UserSettings& settings() const;
    CandyWheelScript& wheel() const { return *screens_.wheel; }
    ChestScript& chest() const { return *screens_.chest; }
    CandyWheelTimerScript& timer() const { return *screens_.timer; }

    // Presses the first shown, enabled button with that handler; then runs one frame.
    bool Press(const std::string& handlerName);
    void RunFor(double seconds);
    // Presses spin and runs until the prize shows (false when it did not within 20 s).
    bool SpinToPrize();
    // The prize pictures shown, by name.
    std::vector<std::string> ShownGifts() const;
    int SoundCount(GameSounds sound) const;
    // Analytics events of that name, and currency events of that parameter.
    int Events(const std::string& name) const;
    // The values of the earn events of that parameter, in order.
    std::vector<std::string> Earned(const std::string& what) const;

  private:
    platform::LogCapture quiet_;
    std::unique_ptr<platform::HeadlessRunner> run_;
    scenes::RewardScreens screens_;
    std::shared_ptr<std::vector<int>> sounds_;
};

}  // namespace bonbrio::testing
