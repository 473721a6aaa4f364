#pragma once
// The player's persistent record, as named operations over the settings store. Nothing is kept
// in memory: every read asks the store and every change is written at once, so the record is
// only as old as the last call. The play loop below keeps a level's results here as its
// PlayerRecord, the abilities their uses, coins and videos as their AbilityRecord, and the
// outside services their coins, account and notification switch as their ServicesRecord; the
// lessons which of them were seen as their TutorialRecord.

#include <functional>
#include <string>

#include "abilities/ability_record.h"
#include "blast/player_record.h"
#include "platform/core/life.h"
#include "platform/core/singleton_behaviour.h"
#include "presentation/sound_files.h"
#include "presentation/terms_screen_script.h"
#include "services/services_record.h"
#include "tutorials/tutorial_record.h"

namespace bonbrio {

class UserSettings : public platform::SingletonBehaviour<UserSettings>,
                     public PlayerRecord,
                     public AbilityRecord,
                     public ServicesRecord,
                     public TutorialRecord {
  public:
    using platform::SingletonBehaviour<UserSettings>::Instance;
    UserSettings() {
        PlayerRecord::ProvideBy<UserSettings>();
        AbilityRecord::ProvideBy<UserSettings>();
        ServicesRecord::ProvideBy<UserSettings>();
        TutorialRecord::ProvideBy<UserSettings>();
    }

    // Stored keys, exactly as the store holds them.
    static constexpr const char* kActiveLevelKey = "active_level";
    static constexpr const char* kCoinCountKey = "coin_count";
    static constexpr const char* kMusicOnKey = kMusicSwitchKey;
    static constexpr const char* kSfxOnKey = kSfxSwitchKey;
    static constexpr const char* kNotificationOnKey = "notification_on";
    static constexpr const char* kShowRatePanelKey = "show_rate_panel";
    static constexpr const char* kStartBoosterPrefix = "start_booster_";
    static constexpr const char* kAbilityPrefix = "ability_";
    static constexpr const char* kStarCountPrefix = "start_count_";
    static constexpr const char* kHighscorePrefix = "highscore_level_";
    static constexpr const char* kChestStarCountKey = "chest_star_count";
    static constexpr const char* kCurrentChestRewardAmountKey = "current_chest_reward_amount";
    static constexpr const char* kTutorialSeenPrefix = "tutorial_seen_";
    static constexpr const char* kKeepPlayingWatchedRVCountKey = "keep_playing_watched_rv_count";
    static constexpr const char* kAbilityWatchedRVCountKey = "ability_watched_rv_count";
    static constexpr const char* kSpinx2WatchedRVCountKey = "spinx2_watched_rv_count";
    static constexpr const char* kChestx2WatchedRVCountKey = "chestx2_watched_rv_count";
    static constexpr const char* kFacebookNameKey = "facebook_name";
    static constexpr const char* kFacebookIdKey = "facebook_id";
    // Written and read directly by the wheel, the social features and the terms screen.
    static constexpr const char* kCandyWheelTimerStartTimeKey = "candy_wheel_timer_start_time";
    static constexpr const char* kInvitedUserIdsKey = "invited_user_ids";
    static constexpr const char* kTermsPrivacyAcceptedKey = ::bonbrio::kTermsPrivacyAcceptedKey;

    // What a fresh install reads.
    static constexpr int kDefaultActiveLevel = 1;
    static constexpr int kDefaultCoinCount = 5;
    static constexpr int kDefaultStartBoosterCount = 3;
    static constexpr int kLockedAbility = -1;  // any negative count means locked
    static constexpr int kNeverWon = -1;

    // "prefix" + number, the number in plain decimal.
    static std::string Key(const char* prefix, int number);
    static std::string Key(const char* prefix, const std::string& name);

    bool IsMusicOn() const;
    // Also turns the music up or down at once.
    void SetMusicOnOff(bool val);
    bool IsSFXOn() const;
    void SetSFXOnOff(bool val);
    bool IsNotificationOn() const override;
    void SetNotificationOnOff(bool val);

    int GetCoinCount() const override;
    void AddCoins(int amount) override;
    // Refuses (false, nothing changed) when the balance is smaller than the amount.
    bool RemoveCoins(int amount) override;

    bool IsShowRatePanel() const;
    void DontShowRatePanelAgain();

    int GetStartBoosterCount(int index) const override;
    void SetStartBoosterCount(int index, int cnt) override;
    void IncreaseStartBoosterCount(int boosterNo);

    int GetAbilityCount(int abilityTypeOrder) const override;
    void SetAbilityCount(int abilityTypeOrder, int cnt) override;
    // Unlocks a locked ability and gives it one use; otherwise one more use.
    void IncreaseAbilityCount(int abilityTypeOrder);

    // The highest unlocked level.
    int GetActiveLevel() const override;
    // A win on the highest unlocked level unlocks the next one (never beyond the last level).
    void IncreaseActiveLevel(int currentLevel) override;

    // -1 until the level is first won.
    int GetNumberOfStars(int levelNo) const;
    // Keeps the best result; an improvement also feeds the star chest, each star once.
    void SetNumberOfStars(int levelNo, int starCnt) override;
    int GetLevelHighscore(int level) const;
    // Writes only a better score.
    void SetLevelHighscore(int level, int score) override;

    int GetNumberOfChestStars() const;
    void AddToNumberOfChestStars(int starCnt);
    void Remove20FromNumberOfChestStars();
    // 0 = no reward drawn for the open chest.
    int GetCurrentChestRewardAmount() const;
    void SetCurrentChestRewardAmount(int amount);

    bool IsTutorialSeen(int tutNo) const override;
    void SetTutorialSeen(int tutNo) override;
    bool IsMainmenuTutorialSeen(const std::string& tutName) const override;
    void SetMainmenuTutorialSeen(const std::string& tutName) override;

    int GetKeepPlayingWatchedRVCount() const;
    void SetKeepPlayingWatchedRVCount(int cnt);
    int GetAbilityWatchedRVCount() const override;
    void SetAbilityWatchedRVCount(int cnt) override;
    int GetSpinx2WatchedRVCount() const;
    void SetSpinx2WatchedRVCount(int cnt);
    int GetChestx2WatchedRVCount() const;
    void SetChestx2WatchedRVCount(int cnt);

    std::string GetFacebookName() const;
    std::string GetFacebookID() const;
    void SetFacebookInfo(const std::string& facebookName, const std::string& facebookID) override;

    // The map's screen, a layer above, reacts to the coin balance. The hook is called only
    // while its owner lives (the map's screen leaves with its scene); a new hook replaces the
    // old one.
    static void SetCoinBalanceHook(platform::Trackable* owner, std::function<void()> hook);

    void Start() override;
};

}  // namespace bonbrio
