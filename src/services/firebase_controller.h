#pragma once
// The one holder of the game's remotely tuned values. Every value has its default from the
// start; one fetch at start-up may replace them. Readers never wait: they get whatever the
// holder has at that moment. Lives for the whole run.

#include <cstdint>
#include <string>

#include "board/types.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/services/remote_config.h"

namespace bonbrio {

class FirebaseController : public platform::SingletonBehaviour<FirebaseController> {
  public:
    static constexpr int kDefaultInterstitialLevelCnt = 3;
    static constexpr const char* kDefaultLocalNotifMessage = "It is time to play Bonbrio!";

    // The values, defaults as built in. Counts of rewarded videos are per reward.
    int firstFullScreenLevel = 10;
    int firstBannerLevel = 6;
    static constexpr int kDefaultFirstRatingLevel = 6;
    int firstRatingLevel = kDefaultFirstRatingLevel;
    int candyWheelActivationTimer = 120;  // minutes
    int localNotifAfterDays = 1;
    std::string localNotifMessage1 = "Play the sweetest Match 3 Game!";
    std::string localNotifMessage2 = kDefaultLocalNotifMessage;
    std::string localNotifMessage3 = "Play the sweetest Match 3 Game!";
    int RVCount_KeepPlayFirst = 1;
    int RVCount_KeepPlaySecond = 2;
    int RVCount_KeepPlayThird = 3;
    int RVCount_BubbleGum = 2;
    int RVCount_GummyBear = 3;
    int RVCount_CandyCane = 4;
    int RVCount_Lollipop = 5;
    int RVCount_Topping = 4;
    int RVCount_Spin2x = 2;
    int RVCount_Chest2x = 2;
    int chestCoinMin = 5;
    int chestCoinMax = 25;
    int spinCoinReward = 25;
    int interstitialLevelCnt = kDefaultInterstitialLevelCnt;

    int GetFirstFullScreenLevel() const { return firstFullScreenLevel; }
    int GetFirstBannerLevel() const { return firstBannerLevel; }
    int GetFirstRatingLevel() const { return firstRatingLevel; }
    int GetCandyWheelActivationTimer() const { return candyWheelActivationTimer; }
    int GetLocalNotifAfterDays() const { return localNotifAfterDays; }
    // One of the three notification texts, drawn anew on every call from the stream of what
    // only shows, so scheduling notifications never changes a play.
    std::string GetLocalNotifMessage() const;
    // The text for a draw r in [0, 1): below 0.34 the first, below 0.67 the second, else the
    // third.
    const std::string& LocalNotifMessageForDraw(float r) const;
    // The video count of `type`; 1 for a value outside the enumeration.
    int GetRVCount(RVCountType type) const;
    int GetChestCoinMin() const { return chestCoinMin; }
    int GetChestCoinMax() const { return chestCoinMax; }
    int GetSpinCoinReward() const { return spinCoinReward; }
    int GetInterstitialLevelCnt() const { return interstitialLevelCnt; }

    // A remote 64-bit integer as the holder keeps it: its low 32 bits.
    static std::int32_t Narrow(std::int64_t value);

    void Start() override;

  private:
    void FetchDataAsync();
    void FetchComplete(platform::FetchOutcome outcome);
    // Reads every key of the table from the activated values.
    void ReadValues();

    platform::RemoteConfigProvider* remote_ = nullptr;
};

// The videos a reward of `type` asks for: the holder's count, 1 in a world without the holder.
int RequiredVideos(RVCountType type);
// "watched/needed", as the video buttons show their progress.
std::string VideoProgressText(int watched, int needed);

}  // namespace bonbrio
