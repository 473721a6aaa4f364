/*
 * Turns the player's progress and switches into entries of the settings store: a getter reads one
 * entry with the value a fresh install would have, a setter writes it. Since nothing is cached, an
 * increase is a read followed by a write of the same key, and additions to coins, uses and stars
 * pass through one helper that stops at the 32-bit limits. Some writes have a second effect. Coin
 * changes call a hook that a screen may register, the music switch reaches the music controller,
 * unlocking a level informs the game controller, and a better star result also feeds the chest.
 */
#include "progress/user_settings.h"

#include <climits>
#include <cstdint>

#include "board/constants.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "presentation/bg_music_controller.h"
#include "progress/game_controller.h"

namespace bonbrio {

namespace {

using platform::Prefs;

// A callback together with the object it belongs to. Both must be present for Call to run it, so a
// slot that was never filled or was cleared is passed over.
struct Hook {
    platform::Ref<platform::Trackable> owner;
    std::function<void(bool)> call;
};

// Registered by the map of the same game: kept with its world.
struct Hooks {
    Hook coinBalance;
};

Hook& CoinBalanceHook() {
    return platform::CurrentLocal<Hooks>().coinBalance;
}

// The owner is tested at each call and not once at registration, because it may be gone by the
// time the coins change, and the function may use that object.
void Call(const Hook& hook, bool value) {
    if (hook.owner && hook.call)
        hook.call(value);
}

// Stored counts are 32-bit; a sum past the edge stays at the edge instead of wrapping.
int Sum(int a, std::int64_t b) {
    // Adding in 64 bits keeps the sum itself from overflowing: 2147483647 + 1 becomes 2147483648
    // here, and the test below brings it back to 2147483647.
    std::int64_t s = static_cast<std::int64_t>(a) + b;
    if (s > INT_MAX)
        return INT_MAX;
    if (s < INT_MIN)
        return INT_MIN;
    return static_cast<int>(s);
}

int ReadInt(const std::string& key, int defaultValue) {
    return Prefs().GetInt(key, defaultValue);
}

}  // namespace

// Key("ability_", 3) gives "ability_3". Players' saved data sits under these exact strings, so a
// changed prefix or number format would make existing entries read as their defaults.
std::string UserSettings::Key(const char* prefix, int number) {
    std::string key = prefix;
    key += std::to_string(number);
    return key;
}

// Numbered and named lessons share one prefix, so a lesson named "3" would use the same entry as
// lesson number 3.
std::string UserSettings::Key(const char* prefix, const std::string& name) {
    std::string key = prefix;
    key += name;
    return key;
}

void UserSettings::Start() {
    world().DontDestroyOnLoad(gameObject());
}

// The stored call takes a bool, which the wrapper drops since this hook has no parameter. An empty
// hook leaves the call empty, and registering it therefore switches the notice off.
void UserSettings::SetCoinBalanceHook(platform::Trackable* owner, std::function<void()> hook) {
    Hook h{owner, nullptr};
    if (hook)
        h.call = [hook = std::move(hook)](bool) { hook(); };
    CoinBalanceHook() = std::move(h);
}

bool UserSettings::IsMusicOn() const {
    return Prefs().GetBool(kMusicOnKey, true);
}

// The store is written first and whether or not a music controller exists, so the choice is kept
// even when there is nothing to turn down at the moment.
void UserSettings::SetMusicOnOff(bool val) {
    Prefs().SetBool(kMusicOnKey, val);
    // The music turns down or up as soon as the switch flips.
    if (BGMusicController* music = BGMusicController::Instance()) {
        if (val)
            music->VolumeOn();
        else
            music->VolumeOff();
    }
}

bool UserSettings::IsSFXOn() const {
    return Prefs().GetBool(kSfxOnKey, true);
}

void UserSettings::SetSFXOnOff(bool val) {
    Prefs().SetBool(kSfxOnKey, val);
}

bool UserSettings::IsNotificationOn() const {
    return Prefs().GetBool(kNotificationOnKey, true);
}

void UserSettings::SetNotificationOnOff(bool val) {
    Prefs().SetBool(kNotificationOnKey, val);
}

int UserSettings::GetCoinCount() const {
    return ReadInt(kCoinCountKey, kDefaultCoinCount);
}

// The hook runs after the write, so a listener that calls GetCoinCount gets the new balance.
void UserSettings::AddCoins(int amount) {
    Prefs().SetInt(kCoinCountKey, Sum(GetCoinCount(), amount));
    Call(CoinBalanceHook(), true);
}

// Paying the exact balance is allowed: 5 coins minus 5 leaves 0 and returns true, while a price of
// 6 returns false before the store or the hook is touched.
bool UserSettings::RemoveCoins(int amount) {
    const int balance = GetCoinCount();
    if (balance < amount)
        return false;
    // The amount is widened before the minus sign, because negating the smallest int would
    // overflow in 32 bits.
    Prefs().SetInt(kCoinCountKey, Sum(balance, -static_cast<std::int64_t>(amount)));
    Call(CoinBalanceHook(), true);
    return true;
}

bool UserSettings::IsShowRatePanel() const {
    return Prefs().GetBool(kShowRatePanelKey, true);
}

void UserSettings::DontShowRatePanelAgain() {
    Prefs().SetBool(kShowRatePanelKey, false);
}

int UserSettings::GetStartBoosterCount(int index) const {
    return ReadInt(Key(kStartBoosterPrefix, index), kDefaultStartBoosterCount);
}

void UserSettings::SetStartBoosterCount(int index, int cnt) {
    Prefs().SetInt(Key(kStartBoosterPrefix, index), cnt);
}

void UserSettings::IncreaseStartBoosterCount(int boosterNo) {
    SetStartBoosterCount(boosterNo, Sum(GetStartBoosterCount(boosterNo), 1));
}

int UserSettings::GetAbilityCount(int abilityTypeOrder) const {
    return ReadInt(Key(kAbilityPrefix, abilityTypeOrder), kLockedAbility);
}

void UserSettings::SetAbilityCount(int abilityTypeOrder, int cnt) {
    Prefs().SetInt(Key(kAbilityPrefix, abilityTypeOrder), cnt);
}

// The locked mark is -1, so adding one to it directly would give 0 uses. It is taken as 0 first: a
// locked ability goes to 1, and one with 2 uses goes to 3.
void UserSettings::IncreaseAbilityCount(int abilityTypeOrder) {
    int count = GetAbilityCount(abilityTypeOrder);
    if (count == kLockedAbility)
        count = 0;
    SetAbilityCount(abilityTypeOrder, Sum(count, 1));
}

int UserSettings::GetActiveLevel() const {
    return ReadInt(kActiveLevelKey, kDefaultActiveLevel);
}

// Only a win on exactly the stored level counts. With 7 stored, winning 7 stores 8, while
// replaying 3 changes nothing. Calling it twice for the same win is harmless too, because the
// second call finds 8 stored.
void UserSettings::IncreaseActiveLevel(int currentLevel) {
    const int stored = GetActiveLevel();
    if (currentLevel != stored || stored >= Constants::NumberOfLevels)
        return;
    // The plain + 1 needs no clamping, as the stored level is below Constants::NumberOfLevels
    // here. The controller is told only when a level was really unlocked.
    Prefs().SetInt(kActiveLevelKey, stored + 1);
    if (GameController* controller = GameController::Instance())
        controller->SetChangeAvatarPosition(true);
}

int UserSettings::GetNumberOfStars(int levelNo) const {
    return ReadInt(Key(kStarCountPrefix, levelNo), kNeverWon);
}

// The old result must be read before the write, since the chest gets the difference. Going from 1
// star to 3 adds 2. A first win with 2 stars adds 2 and not 3, because the -1 of a level never won
// is a mark and not a count. An equal or lower result returns before either entry changes.
void UserSettings::SetNumberOfStars(int levelNo, int starCnt) {
    const int old = GetNumberOfStars(levelNo);
    if (old >= starCnt)
        return;
    Prefs().SetInt(Key(kStarCountPrefix, levelNo), starCnt);
    // The chest counts every star once: a replay adds only its improvement.
    AddToNumberOfChestStars(old == kNeverWon ? starCnt
                                             : Sum(starCnt, -static_cast<std::int64_t>(old)));
}

int UserSettings::GetLevelHighscore(int level) const {
    return ReadInt(Key(kHighscorePrefix, level), 0);
}

// A level without an entry reads as 0, so a first score of 0 writes nothing and still reads back
// as 0.
void UserSettings::SetLevelHighscore(int level, int score) {
    if (score > GetLevelHighscore(level))
        Prefs().SetInt(Key(kHighscorePrefix, level), score);
}

int UserSettings::GetNumberOfChestStars() const {
    return ReadInt(kChestStarCountKey, 0);
}

void UserSettings::AddToNumberOfChestStars(int starCnt) {
    Prefs().SetInt(kChestStarCountKey, Sum(GetNumberOfChestStars(), starCnt));
}

void UserSettings::Remove20FromNumberOfChestStars() {
    Prefs().SetInt(kChestStarCountKey, Sum(GetNumberOfChestStars(), -20));
}

int UserSettings::GetCurrentChestRewardAmount() const {
    return ReadInt(kCurrentChestRewardAmountKey, 0);
}

void UserSettings::SetCurrentChestRewardAmount(int amount) {
    Prefs().SetInt(kCurrentChestRewardAmountKey, amount);
}

bool UserSettings::IsTutorialSeen(int tutNo) const {
    return Prefs().GetBool(Key(kTutorialSeenPrefix, tutNo), false);
}

void UserSettings::SetTutorialSeen(int tutNo) {
    Prefs().SetBool(Key(kTutorialSeenPrefix, tutNo), true);
}

bool UserSettings::IsMainmenuTutorialSeen(const std::string& tutName) const {
    return Prefs().GetBool(Key(kTutorialSeenPrefix, tutName), false);
}

void UserSettings::SetMainmenuTutorialSeen(const std::string& tutName) {
    Prefs().SetBool(Key(kTutorialSeenPrefix, tutName), true);
}

int UserSettings::GetKeepPlayingWatchedRVCount() const {
    return ReadInt(kKeepPlayingWatchedRVCountKey, 0);
}

void UserSettings::SetKeepPlayingWatchedRVCount(int cnt) {
    Prefs().SetInt(kKeepPlayingWatchedRVCountKey, cnt);
}

int UserSettings::GetAbilityWatchedRVCount() const {
    return ReadInt(kAbilityWatchedRVCountKey, 0);
}

void UserSettings::SetAbilityWatchedRVCount(int cnt) {
    Prefs().SetInt(kAbilityWatchedRVCountKey, cnt);
}

int UserSettings::GetSpinx2WatchedRVCount() const {
    return ReadInt(kSpinx2WatchedRVCountKey, 0);
}

void UserSettings::SetSpinx2WatchedRVCount(int cnt) {
    Prefs().SetInt(kSpinx2WatchedRVCountKey, cnt);
}

int UserSettings::GetChestx2WatchedRVCount() const {
    return ReadInt(kChestx2WatchedRVCountKey, 0);
}

void UserSettings::SetChestx2WatchedRVCount(int cnt) {
    Prefs().SetInt(kChestx2WatchedRVCountKey, cnt);
}

std::string UserSettings::GetFacebookName() const {
    return Prefs().GetString(kFacebookNameKey, "");
}

std::string UserSettings::GetFacebookID() const {
    return Prefs().GetString(kFacebookIdKey, "");
}

void UserSettings::SetFacebookInfo(const std::string& facebookName, const std::string& facebookID) {
    Prefs().SetString(kFacebookNameKey, facebookName);
    Prefs().SetString(kFacebookIdKey, facebookID);
}

}  // namespace bonbrio
