/*
 * Checks which service the free accessors, such as Analytics() and Purchases(), find in the
 * current world, and where the data folder lies. A world with nothing installed gets offline
 * services of its own, while InstallService puts a chosen one in place. The accessors look at the
 * world last made current, so MakeCurrent comes first. The folder test changes state of the whole
 * process and puts it back.
 */
#include "platform/services/services.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/data_folder.h"
#include "support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(ServicesTest, WorldWithoutProvidersGetsOfflineStandIns) {
    World world;
    world.MakeCurrent();
    Analytics().LogEvent("Chest_RV");
    // The pointer form of dynamic_cast gives null for another type, so the check below can stop
    // the test before the pointer is used.
    auto* recorded = dynamic_cast<RecordingAnalytics*>(&Analytics());
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->events().size(), 1u) << "the same stand-in on every call";

    std::optional<FetchOutcome> fetch;
    RemoteConfig().Fetch(0, [&](FetchOutcome o) { fetch = o; });
    bool failedShow = false;
    // The handle is kept to the end of the test; dropping it would end the subscription before the
    // failure arrives in a later step.
    Subscription s =
        RewardedVideos().onShowFailed.Subscribe([&](const AdError&) { failedShow = true; });
    RewardedVideos().ShowRewardedVideo();
    auto ad = Interstitials().CreateInterstitial("unit");
    ad->LoadAd();
    std::string failedBuy;
    Subscription p = Purchases().onPurchaseFailed.Subscribe(
        [&](const std::string& id, const std::string&) { failedBuy = id; });
    Purchases().Buy("coins_30");
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    EXPECT_EQ(fetch, FetchOutcome::Failed);
    EXPECT_TRUE(failedShow);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(failedBuy, "coins_30");
    EXPECT_FALSE(Social().IsLoggedIn());
    LocalNotifications().Schedule({});
    EXPECT_EQ(LocalNotifications().Scheduled().size(), 1u);
    EXPECT_NE(BannerAds().CreateBanner("b", BannerSize::SmartBanner, AdPosition::Bottom), nullptr);

    World second;
    second.MakeCurrent();
    EXPECT_NE(&Analytics(), recorded) << "each world has its own";
    // second was declared later and is destroyed first, so the older world becomes current again
    // before that.
    world.MakeCurrent();
}

TEST(ServicesTest, InstalledProviderIsFoundThroughItsInterface) {
    World world;
    world.MakeCurrent();
    auto& rec = InstallService<AnalyticsService>(world, std::make_unique<RecordingAnalytics>());
    EXPECT_EQ(&Analytics(), &rec);
    EXPECT_EQ(world.GetSystem<RecordingAnalytics>(), &rec);
    auto& store = InstallService<PurchaseService>(world, std::make_unique<TestStore>());
    EXPECT_EQ(&Purchases(), &store);
}

// The environment is the process's; put back what was there.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // Copied into a string because the text getenv points to may not survive a later setenv.
        if (const char* v = getenv(name))
            old_ = v;
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    // Holds no value if the variable was not set, in which case the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(DataFolderTest, FollowsOverrideThenXdgThenHome) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    TempDir dir;
    setenv("HOME", dir.File("home").c_str(), 1);

    setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
    EXPECT_EQ(DataFolderPath(), dir.File("xdg") + "/bonbrio");
    EXPECT_FALSE(fs::exists(dir.File("xdg"))) << "asking where is not making it";
    EXPECT_EQ(DataFolder(), dir.File("xdg") + "/bonbrio");
    EXPECT_TRUE(fs::is_directory(dir.File("xdg/bonbrio")));

    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(DataFolder(), dir.File("home") + "/.local/share/bonbrio");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFilePath("profilePicture.png"),
              dir.File("home") + "/.local/share/bonbrio/profilePicture.png");

    // The chosen folder is used as it is: "/bonbrio" is not added, and the slash at the end is
    // dropped.
    SetDataFolder(dir.File("custom") + "/");
    EXPECT_EQ(DataFolder(), dir.File("custom"));
    EXPECT_TRUE(fs::is_directory(dir.File("custom")));
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    SetDataFolder("relative");
    // Going back before asking shows that the path was resolved in SetDataFolder: a later lookup
    // would start from the old directory.
    fs::current_path(before);
    EXPECT_EQ(DataFolderPath(), dir.File("relative")) << "fixed when set";
    // Lifts the override, which would otherwise last into later tests of the same process.
    SetDataFolder("");
    EXPECT_EQ(DataFolderPath(), dir.File("home") + "/.local/share/bonbrio");
}

}  // namespace
