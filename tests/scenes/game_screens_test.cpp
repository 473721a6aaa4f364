// The game scene's screens played as a player meets them: how often a level may go on when the
// moves run out, the video counter shared by every offer, the back key over each screen, the
// settings menu and its switches, the quit screen, the success screen's stars, the intro card,
// the banner, the camera of tall screens and the way out to the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "abilities/ability_controller.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "presentation/bg_music_controller.h"
#include "rewards/map_store_screen.h"
#include "scenes/game_setup.h"
#include "services/admob_controller.h"
#include "services/desktop_store.h"
#include "services/service_setup.h"
#include "support/game_fixture.h"

namespace bonbrio::testing {
namespace {

using Screens = std::vector<std::string>;

// One move to spend on a yellow pair; the red goal is out of reach.
BoardLayout OneMoveLeft(int moves = 1) {
    BoardLayout layout = NoGroups();
    SetCell(layout, 8, 7, "0");
    SetCell(layout, 8, 8, "0");
    layout.goals = {{2, 99}};
    layout.moves = moves;
    return layout;
}

// Spends every move left on whatever group there is, until the level is over.
void PlayOutTheMoves(GameFixture& game) {
    // Both conditions are needed: the moves can reach zero, or the state can leave None while
    // moves remain. The groups are read anew on each pass because a play changes the board. The
    // ASSERT returns from this helper only, so the calling test goes on and fails at its own
    // checks.
    while (game.MovesLeft() > 0 && game.State() == GameState::None) {
        const auto& groups = game.game().AllMatches();
        ASSERT_FALSE(groups.empty());
        game.Play(static_cast<int>(groups[0][0].x), static_cast<int>(groups[0][0].y));
    }
    // The extra second gives the screen that ends the level time to come up before a caller reads
    // Screens().
    game.RunFor(1);
}

// Plays the pair that OneMoveLeft puts at (8, 7) and (8, 8), so it needs that layout with a single
// move left. It checks with EXPECT because gtest's fatal ASSERT macros cannot be used in a
// function that returns a value.
GameFixture& OutOfMoves(GameFixture& game) {
    game.Play(8, 7);
    game.RunFor(1);
    EXPECT_EQ(game.State(), GameState::Over);
    return game;
}

// The cast is to a reference, so another kind of analytics service would throw std::bad_cast here
// instead of giving a null that is read later.
platform::RecordingAnalytics& Events() {
    return dynamic_cast<platform::RecordingAnalytics&>(platform::Analytics());
}

// Gathers the video counts in the order they were logged. Events of the same name with no
// parameter, or with a differently named one, are passed over. The count has to be stored as a
// 64-bit integer, since std::get throws on any other type.
std::vector<std::int64_t> VideosLogged(const std::string& event) {
    std::vector<std::int64_t> watched;
    for (const auto& e : Events().events())
        if (e.name == event && e.parameter && e.parameter->name == "#OfVideoWatched")
            watched.push_back(std::get<std::int64_t>(e.parameter->value));
    return watched;
}

// A missing text turns into a readable mismatch in the failure message, not a null dereference.
std::string TextOf(const platform::Ref<platform::Text>& text) {
    return text ? text->text : "<none>";
}

// Each round watches one video more than the round before, gets two moves, spends them and meets
// the next offer. After three continues the same end of moves leads to the fail screen. Six videos
// are watched in all: 1 + 2 + 3.
TEST(OutOfMovesOffer, ThreeVideoContinuesThenTheFailScreen) {
    GameFixture game(OneMoveLeft());
    OutOfMoves(game);
    UIGameScene& ui = game.screens();
    // The default counts: one video for the first continue, two for the second, three for the
    // third.
    for (int tier = 0; tier < 3; ++tier) {
        const int required = tier + 1;
        ASSERT_EQ(game.Screens(), Screens{"OutOfMovesScreen"}) << "tier " << tier;
        EXPECT_EQ(TextOf(ui.outOfMovesRVCountText), "0/" + std::to_string(required));
        EXPECT_EQ(TextOf(ui.outOfMovesRVOfferText),
                  required == 1 ? "Watch 1 video for +2 moves"
                                : "Watch " + std::to_string(required) + " videos for +2 moves");
        // Covers every video but the last one required. In the first round required is 1, so the
        // loop does not run; in the third it checks "1/3" and "2/3" with no moves given yet.
        for (int watched = 1; watched < required; ++watched) {
            ui.OutOfMovesRVWatched();
            EXPECT_EQ(TextOf(ui.outOfMovesRVCountText),
                      std::to_string(watched) + "/" + std::to_string(required));
            EXPECT_EQ(game.settings().GetKeepPlayingWatchedRVCount(), watched);
            EXPECT_EQ(game.MovesLeft(), 0) << "not enough videos yet";
        }
        // The last video pays out: two moves are added, the stored count returns to 0 for the next
        // offer, and the number of continues goes up by one.
        ui.OutOfMovesRVWatched();
        EXPECT_EQ(game.MovesLeft(), 2);
        EXPECT_EQ(game.settings().GetKeepPlayingWatchedRVCount(), 0);
        EXPECT_EQ(ui.KeepPlayingTimes(), tier + 1);
        // The moves are there at once, but the offer needs time to leave the screen.
        game.RunFor(1);
        EXPECT_EQ(game.Screens(), Screens{});
        // Spending the two new moves is what brings up the next offer, or the fail screen after
        // the third round.
        PlayOutTheMoves(game);
    }
    EXPECT_EQ(game.Screens(), Screens{"FailScreen"});
    // Each event carries the count reached by that video within its own offer, so the third offer
    // logs 1, 2 and 3 and not a running total of 4, 5 and 6.
    EXPECT_EQ(VideosLogged("KeepPlay_RV_first"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(VideosLogged("KeepPlay_RV_second"), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(VideosLogged("KeepPlay_RV_third"), (std::vector<std::int64_t>{1, 2, 3}));
}

// Only one video continue has been used when the coins are spent, so the fail screen at the end
// comes from the coin continue and not from the limit of three. Of the 100 coins, 25 go on that
// continue and 75 remain, which would have paid for more.
TEST(OutOfMovesOffer, AfterACoinContinueNoOfferAtAll) {
    GameOptions options;
    options.storedInts = {{"coin_count", 100}};
    GameFixture game(OneMoveLeft(), options);
    OutOfMoves(game);
    game.screens().OutOfMovesRVWatched();  // a video continue first: one of three used
    game.RunFor(1);
    PlayOutTheMoves(game);
    ASSERT_EQ(game.Screens(), Screens{"OutOfMovesScreen"});
    ASSERT_TRUE(game.Press("ButtonOutOfMovesScreenKeepPlaying"));
    game.RunFor(1);
    // Uses up the five bought moves, so that the level ends a third time.
    PlayOutTheMoves(game);
    EXPECT_EQ(game.Screens(), Screens{"FailScreen"});
    EXPECT_EQ(game.settings().GetCoinCount(), 75);
}

// One purse and what pressing the keep playing button makes of it: the coins left, the moves
// gained, the screens then open and the number of spend events logged. PrintTo lets gtest name the
// case by its coins.
struct CoinCase {
    int coins;
    int left;
    int moves;
    Screens screens;
    int spendEvents;
    friend void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.coins << " coins"; }
};

class CoinContinue : public ::testing::TestWithParam<CoinCase> {};

// The same press has two outcomes, and the cases sit on either side of the price. Coins, moves,
// screens and the logged event are checked together, so a purchase that did only part of its work
// would fail.
TEST_P(CoinContinue, FiveMovesCostExactly25Coins) {
    const CoinCase& c = GetParam();
    GameOptions options;
    options.storedInts = {{"coin_count", c.coins}};
    GameFixture game(OneMoveLeft(), options);
    OutOfMoves(game);
    EXPECT_EQ(TextOf(game.screens().outOfMovesCoinText), std::to_string(c.coins));
    ASSERT_TRUE(game.Press("ButtonOutOfMovesScreenKeepPlaying"));
    game.RunFor(1);
    EXPECT_EQ(game.settings().GetCoinCount(), c.left);
    EXPECT_EQ(game.MovesLeft(), c.moves);
    EXPECT_EQ(game.Screens(), c.screens);
    EXPECT_EQ(Events().Count(platform::AnalyticsKind::SpendVirtualCurrency, ""), c.spendEvents);
}

// With 25 coins the price is just met: 25 - 25 leaves 0, five moves arrive and one spend event is
// logged. With 24 nothing is taken or logged, and the store opens on top of the offer, which stays
// beneath it.
INSTANTIATE_TEST_SUITE_P(Table, CoinContinue,
                         ::testing::Values(CoinCase{25, 0, 5, {}, 1},
                                           CoinCase{
                                               24, 24, 0, {"OutOfMovesScreen", "IAPScreen"}, 0}));

// Follows the coins through a purchase: 10 are too few and open the store, the pack adds 100 to
// make 110, and the continue takes 25 to leave 85.
TEST(CoinStore, BoughtFromTheOfferTheCoinsBuyTheMoves) {
    GameOptions options;
    // The DesktopStore that the test casts to below, with its buy and done buttons, belongs to the
    // desktop services.
    options.desktopServices = true;
    options.storedInts = {{"coin_count", 10}};
    GameFixture game(OneMoveLeft(), options);
    OutOfMoves(game);
    UIGameScene& ui = game.screens();
    ASSERT_TRUE(game.Press("ButtonOutOfMovesScreenKeepPlaying"));
    ASSERT_EQ(game.Screens(), (Screens{"OutOfMovesScreen", "IAPScreen"}));
    EXPECT_EQ(TextOf(ui.iapCoinText), "10");
    // A pointer cast gives null if another store is in place, and the ASSERT then ends the test
    // before the pointer is used.
    auto* store = dynamic_cast<DesktopStore*>(&platform::Purchases());
    ASSERT_NE(store, nullptr);
    // The product's button shows the store's price.
    platform::Button* pack = platform::FindButtonByName(game.world(), "ButtonPurchase100Golds");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->gameObject()->Find("Label")->GetComponent<platform::Text>()->text, "$2.99");

    ASSERT_TRUE(game.Press("ButtonPurchase100Golds"));
    ASSERT_TRUE(game.Press("ButtonStoreBuy"));
    // The tenth of a second on top takes the clock past the end of processing. The coins are
    // credited by then, before the done button is pressed.
    game.RunFor(DesktopStore::kProcessingSeconds + 0.1);
    EXPECT_EQ(store->sheet(), DesktopStore::Sheet::Done);
    EXPECT_EQ(game.settings().GetCoinCount(), 110);
    EXPECT_EQ(TextOf(ui.iapCoinText), "10") << "read when the store opened";
    ASSERT_TRUE(game.Press("ButtonStoreDone"));
    // Closing the store uncovers the offer, whose coin text has to show the new balance of 110 and
    // not the 10 it opened with.
    ASSERT_TRUE(game.Press("ButtonClose"));
    EXPECT_EQ(game.Screens(), Screens{"OutOfMovesScreen"});
    EXPECT_EQ(TextOf(ui.outOfMovesCoinText), "110");
    ASSERT_TRUE(game.Press("ButtonOutOfMovesScreenKeepPlaying"));
    // No time passes after the press: moves and coins change within the button's own handler.
    EXPECT_EQ(game.MovesLeft(), 5);
    EXPECT_EQ(game.settings().GetCoinCount(), 85);
}

// A stand-in for the map's screen.
class MapStandIn : public platform::SingletonBehaviour<MapStandIn>, public MapStoreScreen {
  public:
    using platform::SingletonBehaviour<MapStandIn>::Instance;
    MapStandIn() { MapStoreScreen::ProvideBy<MapStandIn>(); }
    // Only counts the call and closes nothing, so a test can tell that the request was handed
    // over.
    void ButtonIapScreenX() override { ++closed; }
    int closed = 0;
};

// The same button is pressed twice, first with no map screen and then with one. In the first case
// the game scene closes the store itself and plays the closing sound once; in the second the call
// goes to the map's screen.
TEST(CoinStore, ItsCloseButtonClosesItInTheSceneThatShowsIt) {
    GameFixture game(OneMoveLeft());
    game.screens().IAPScreenOpen();
    ASSERT_TRUE(game.Press("ButtonClose"));
    EXPECT_EQ(game.Screens(), Screens{});
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::closePopup)), 1);
    // Where the map's screen is, the map closes its store.
    auto* map = game.world().CreateObject("Map")->AddComponent<MapStandIn>();
    // Gives the newly added component a frame before the close button has to find it.
    game.run().Step();
    game.screens().IAPScreenOpen();
    ASSERT_TRUE(game.Press("ButtonClose"));
    EXPECT_EQ(map->closed, 1);
}

// The count goes 1, back to 0 with the first continue, then to 1 at the second offer. It stays at
// 1 when the level is given up, and the first offer of the next level starts from it.
TEST(OutOfMovesOffer, VideoProgressIsOneCounterForEveryOfferInEveryLevel) {
    GameFixture game(OneMoveLeft());
    OutOfMoves(game);
    // Held as a pointer because the test moves to another scene and has to point it at that
    // scene's screens.
    UIGameScene* ui = &game.screens();
    ui->OutOfMovesRVWatched();  // the first continue
    game.RunFor(1);
    PlayOutTheMoves(game);
    // The second offer wants two; one is watched, then the player gives up.
    ui->OutOfMovesRVWatched();
    EXPECT_EQ(TextOf(ui->outOfMovesRVCountText), "1/2");
    ASSERT_TRUE(game.Press("ButtonOutOfMovesScreenEndGame"));
    game.RunFor(0.5);
    EXPECT_EQ(game.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(game.settings().GetKeepPlayingWatchedRVCount(), 1);

    // Another level, its first offer: the video already watched counts.
    ASSERT_TRUE(StartLevelFromText(game.world(), LevelText(OneMoveLeft()), "other.json", 4));
    // Two frames let the new scene load before the board is played.
    game.run().Step(2);
    OutOfMoves(game);
    // The earlier pointer belonged to the scene that was left, so the screens are fetched again.
    ui = &game.screens();
    EXPECT_EQ(TextOf(ui->outOfMovesRVCountText), "1/1");
    // The moves are checked after one more video is reported. The payout gives the usual two and
    // brings the stored count back to 0.
    ui->OutOfMovesRVWatched();
    EXPECT_EQ(game.MovesLeft(), 2);
    EXPECT_EQ(game.settings().GetKeepPlayingWatchedRVCount(), 0);
}

// The key press is only queued up for the game by Back(); the frame that follows gives the game
// its chance to react.
void PressBack(GameFixture& game) {
    game.run().Back();
    game.run().Step();
}

// The open function brings up the screen that the back key is then pressed over, and after lists
// the screens expected once everything has moved, the lowest first. A plain function pointer is
// enough because the lambdas in the table capture nothing.
struct BackCase {
    const char* name;
    void (*open)(GameFixture&);
    Screens after;
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, OpensTheQuitScreenOverAnyScreenOrPlaysOn) {
    GameFixture game(OneMoveLeft());
    // The intro card is gone after two and a half seconds, as the IntroCard test checks, so the
    // key meets a level in play.
    game.RunFor(2.5);
    GetParam().open(game);
    // Lets the opened screen finish coming in before the key is pressed.
    game.RunFor(1);
    PressBack(game);
    // Long enough for either result: the quit screen sliding in, or sliding out when it was
    // already open.
    game.RunFor(1.2);
    EXPECT_EQ(game.Screens(), GetParam().after);
    EXPECT_EQ(game.world().scenes().activeSceneName(), "GameScene");
}

// There are three outcomes. The settings menu gives way to the quit screen, the quit screen closes
// itself and leaves nothing open, and the other screens stay open beneath the quit screen.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKey,
    ::testing::Values(
        BackCase{"nothing", [](GameFixture&) {}, {"QuitScreen"}},
        BackCase{
            "settings menu", [](GameFixture& g) { g.screens().ButtonSettings(); }, {"QuitScreen"}},
        BackCase{"quit screen", [](GameFixture& g) { g.screens().QuitScreenActive(); }, {}},
        BackCase{"out of moves",
                 [](GameFixture& g) { OutOfMoves(g); },
                 {"OutOfMovesScreen", "QuitScreen"}},
        BackCase{"success",
                 [](GameFixture& g) { g.screens().SuccessScreenActive(2, 900); },
                 {"SuccessScreen", "QuitScreen"}},
        BackCase{"fail",
                 [](GameFixture& g) { g.screens().FailScreenActive(900); },
                 {"FailScreen", "QuitScreen"}},
        BackCase{"coin store",
                 [](GameFixture& g) { g.screens().IAPScreenOpen(); },
                 {"IAPScreen", "QuitScreen"}}),
    [](const ::testing::TestParamInfo<BackCase>& info) {
        // Parameter names in gtest may hold only letters, digits and underscores, so "out of
        // moves" becomes "out_of_moves".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// One press of the key does one thing: the first press cancels the ability without opening the
// quit screen, and only the second press opens it.
TEST(BackKeyOverAbilities, TheAbilityOverlayClosesFirstAndNothingElseHappens) {
    GameOptions options;
    options.storedInts = {{"ability_0", 2}};
    GameFixture game(OneMoveLeft(3), options);
    game.RunFor(2.5);
    AbilityController* abilities = AbilityController::Instance();
    ASSERT_NE(abilities, nullptr);
    abilities->ActivateAbility(AbilityType::DestroyShape);
    ASSERT_TRUE(abilities->AbilityOverlay()->activeSelf());
    PressBack(game);
    game.RunFor(1.2);
    EXPECT_FALSE(abilities->IsUsingAbility());
    EXPECT_FALSE(abilities->AbilityOverlay()->activeSelf());
    EXPECT_EQ(game.Screens(), Screens{});
    // The count stays at the two stored at the start, since choosing an ability and backing out is
    // not using it.
    EXPECT_EQ(game.settings().GetAbilityCount(0), 2) << "nothing spent";
    // With the overlay gone the back key is the quit screen's again.
    PressBack(game);
    game.RunFor(1.2);
    EXPECT_EQ(game.Screens(), Screens{"QuitScreen"});
}

// Timing matters on the way back to the level: the screen still counts as open half a second after
// the press and is gone after a full second. Quitting, by contrast, leaves within a frame.
TEST(QuitScreen, PlayOnSlidesItAwayAndQuitLeavesWithNothingRecorded) {
    GameFixture game(OneMoveLeft(3));
    game.RunFor(2.5);
    ASSERT_TRUE(game.Press("ButtonSettings"));
    ASSERT_TRUE(game.Press("ButtonSettingsExit"));
    game.RunFor(1.2);
    EXPECT_EQ(game.Screens(), Screens{"QuitScreen"});
    // Opening the menu and leaving it made clicks of their own, so the count is taken here and
    // only the increase is checked.
    const int clicks = game.SoundCount(static_cast<int>(GameSounds::buttonClick));
    ASSERT_TRUE(game.Press("ButtonQuitScreenPlayOn"));
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), clicks + 1);
    game.RunFor(0.5);
    EXPECT_EQ(game.Screens(), Screens{"QuitScreen"}) << "still sliding out";
    game.RunFor(0.5);
    EXPECT_EQ(game.Screens(), Screens{});

    game.Play(8, 7);  // a move of the try that is then abandoned
    game.screens().QuitScreenActive();
    game.RunFor(1.2);
    ASSERT_TRUE(game.Press("ButtonQuitScreenQuitGame"));
    game.run().Step();
    EXPECT_EQ(game.world().scenes().activeSceneName(), "MainMenu");
    // The abandoned level is number 3, and its stored results are untouched: stars still at -1,
    // high score still 0, the active level still 1. No failure is logged either, so quitting is
    // not counted as losing.
    EXPECT_EQ(game.settings().GetNumberOfStars(3), -1);
    EXPECT_EQ(game.settings().GetLevelHighscore(3), 0);
    EXPECT_EQ(game.settings().GetActiveLevel(), 1);
    EXPECT_EQ(Events().Count(platform::AnalyticsKind::LevelFail, "Level_3"), 0);
}

// The values stored before the scene starts. The test expects each of them to be reversed after
// one press of its switch.
struct SwitchCase {
    bool music, sfx;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) {
        *os << "music " << c.music << " sfx " << c.sfx;
    }
};

class SettingsSwitches : public ::testing::TestWithParam<SwitchCase> {};

// The icons are checked twice, once as the scene sets them from the stored values and once after
// each switch is pressed.
TEST_P(SettingsSwitches, FollowTheStoredValuesAndFlipThem) {
    const SwitchCase& c = GetParam();
    GameOptions options;
    // The flags are stored as integers, so true becomes 1 and false becomes 0.
    options.storedInts = {{"music_on", c.music}, {"sfx_on", c.sfx}};
    GameFixture game(OneMoveLeft(3), options);
    UIGameScene& ui = game.screens();
    EXPECT_EQ(ui.musicButtonImage->sprite, c.music ? ui.musicOn : ui.musicOff);
    EXPECT_EQ(ui.sfxButtonImage->sprite, c.sfx ? ui.volumeOn : ui.volumeOff);

    ASSERT_TRUE(game.Press("ButtonSettings"));
    EXPECT_EQ(game.Screens(), Screens{"SettingsMenu"});
    ASSERT_TRUE(game.Press("ButtonSettingsMusic"));
    ASSERT_TRUE(game.Press("ButtonSettingsSFX"));
    EXPECT_EQ(game.settings().IsMusicOn(), !c.music);
    EXPECT_EQ(game.settings().IsSFXOn(), !c.sfx);
    EXPECT_EQ(ui.musicButtonImage->sprite, c.music ? ui.musicOff : ui.musicOn);
    EXPECT_EQ(ui.sfxButtonImage->sprite, c.sfx ? ui.volumeOff : ui.volumeOn);
    // The music plays on, at the volume of its switch.
    EXPECT_FLOAT_EQ(BGMusicController::Instance()->source->volume(), c.music ? 0.0f : 1.0f);

    // The same button closes the menu, as does a tap beside it.
    ASSERT_TRUE(game.Press("ButtonSettings"));
    EXPECT_EQ(game.Screens(), Screens{});
    ASSERT_TRUE(game.Press("ButtonSettings"));
    ASSERT_TRUE(game.Press("ButtonCloseSettings"));
    EXPECT_EQ(game.Screens(), Screens{});
    // Six presses make six sounds. The two that close the menu play the closing sound, while the
    // two that open it and the two switches play the click. The totals are the same in all four
    // cases, so a sound is counted here even when the effects are switched off.
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::closePopup)), 2);
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::buttonClick)), 4);
}

// All four combinations are run, so a switch that changed or showed the other one's value would be
// noticed.
INSTANTIATE_TEST_SUITE_P(Table, SettingsSwitches,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true},
                                           SwitchCase{true, false}, SwitchCase{false, false}));

class SuccessStars : public ::testing::TestWithParam<int> {};

// The stars appear one after another once the screen is up, and three seconds are enough for the
// full set.
TEST_P(SuccessStars, PutsTheStarsEarnedWithASoundEach) {
    const int stars = GetParam();
    GameFixture game(OneMoveLeft(3));
    game.RunFor(2.5);
    game.screens().SuccessScreenActive(stars, 1234);
    game.RunFor(3);
    int shown = 0;
    for (const auto& star : game.screens().successScreenStars)
        shown += star->activeSelf();
    EXPECT_EQ(shown, stars);
    const GameSounds sounds[] = {GameSounds::putStar1, GameSounds::putStar2, GameSounds::putStar3};
    // The sounds go by position. With two stars the first and second sounds play once each and the
    // third does not play; with none, all three stay silent.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.SoundCount(static_cast<int>(sounds[i])), i < stars ? 1 : 0) << i;
    EXPECT_EQ(TextOf(game.screens().successScreenScoreText), "1234");
    EXPECT_EQ(TextOf(game.screens().successScreenLevelText), "Level 3");
}

INSTANTIATE_TEST_SUITE_P(Table, SuccessStars, ::testing::Values(0, 1, 2, 3));

// Both ways out of the success screen raise the interstitial count to 1, while closing the fail
// screen leaves it at 0.
TEST(LeavingTheLevel, OnlyAWonLevelAsksForAnInterstitialOnItsWayToTheMap) {
    struct Case {
        const char* name;
        void (*open)(UIGameScene&);
        const char* button;
        int requests;
    } cases[] = {
        {"success, continue", [](UIGameScene& ui) { ui.SuccessScreenActive(1, 10); },
         "ButtonSuccessScreenContinue", 1},
        {"success, close", [](UIGameScene& ui) { ui.SuccessScreenActive(1, 10); },
         "ButtonSuccessScreenX", 1},
        {"fail, close", [](UIGameScene& ui) { ui.FailScreenActive(10); }, "ButtonFailScreenX", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new game, so no count carries over from the one before.
        GameFixture game(OneMoveLeft());
        // Creates the AdmobController whose count is read at the end. It has to outlive the game
        // scene, because it is read once the map is active.
        CreateServiceControllers(game.world());
        game.RunFor(0.5);
        c.open(game.screens());
        game.RunFor(1.5);
        ASSERT_TRUE(game.Press(c.button));
        game.RunFor(0.5);
        // The scene changes only after the screen has slid away: half a second after the press it
        // is still the game, and after a full second it is the map.
        EXPECT_EQ(game.world().scenes().activeSceneName(), "GameScene") << "still sliding out";
        game.RunFor(0.5);
        EXPECT_EQ(game.world().scenes().activeSceneName(), "MainMenu");
        EXPECT_EQ(AdmobController::Instance()->interstitialLevelCount(), c.requests);
    }
}

TEST(SuccessScreen, TheGoalsSitCentredWithTheirAmounts) {
    BoardLayout layout = OneMoveLeft();
    layout.goals = {{2, 7}, {3, 4}};
    GameFixture game(layout);
    game.screens().SuccessScreenActive(1, 100);
    game.RunFor(0.1);
    const auto& icons = game.goals().successScreenGoalImages;
    // Slot 2 is read next, although the level has only two goals, so at least three slots have to
    // exist.
    ASSERT_GE(icons.size(), 3u);
    EXPECT_FALSE(icons[2]->gameObject()->activeSelf());
    const float left = icons[0]->rectTransform()->anchoredPosition().x;
    const float right = icons[1]->rectTransform()->anchoredPosition().x;
    // Equal distances on either side of zero mean the pair is centred. The check below that the
    // right one is above zero rules out both icons lying on the same spot, and also fixes their
    // order from left to right.
    EXPECT_FLOAT_EQ(left, -right);
    EXPECT_GT(right, 0);
    auto amount = [&](int slot) {
        return icons[slot]->gameObject()->Find("Text")->GetComponent<platform::Text>()->text;
    };
    EXPECT_EQ(amount(0), "7");
    EXPECT_EQ(amount(1), "4");
}

// The card must be showing on the first frame, let a tap through to the board, and take itself
// away with no input.
TEST(IntroCard, ShowsTheGoalsGoesByItselfAndLetsTapsThrough) {
    BoardLayout layout = OneMoveLeft(3);
    layout.goals = {{2, 12}, {40, 1}};
    GameFixture game(layout);
    platform::GameObject* card = game.world().Find("LevelStartingScreen");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->activeSelf());
    const auto& icons = game.goals().startScreenReqImages;
    ASSERT_GE(icons.size(), 2u);
    EXPECT_EQ(icons[0]->gameObject()->Find("Text")->GetComponent<platform::Text>()->text, "12");
    EXPECT_EQ(icons[1]->gameObject()->Find("Text")->GetComponent<platform::Text>()->text, "1");
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::slideIn)), 1);

    // A tap while the card covers the board plays.
    game.RunFor(0.5);
    // Taps the yellow pair. One frame later the state is Animating, so the tap reached the board
    // and was not held back by the card.
    game.TapCell(8, 7);
    game.run().Step();
    EXPECT_EQ(game.State(), GameState::Animating);
    EXPECT_EQ(game.Screens(), Screens{}) << "the card is no screen to wait for";
    // With the half second before the tap, about two and a half seconds have now passed, which
    // other tests here use as the time to wait for a free board.
    game.RunFor(2);
    EXPECT_FALSE(card->activeSelf());
    // Three moves less the one tapped through the card.
    EXPECT_EQ(game.MovesLeft(), 2);
    EXPECT_EQ(game.SoundCount(static_cast<int>(GameSounds::slideOut)), 1);
}

TEST(GameCamera, TallScreensSeeTheWholeBoard) {
    // A larger orthographic size shows more of the world, so the 2340-pixel screen gets 5.0 where
    // the 1920-pixel one gets 4.8.
    for (const auto& [height, size] : {std::pair{1920, 4.8f}, std::pair{2340, 5.0f}}) {
        GameOptions options;
        options.screenHeight = height;
        GameFixture game(OneMoveLeft(), options);
        EXPECT_FLOAT_EQ(platform::Camera::main(game.world())->orthographicSize, size) << height;
    }
}

// The banner is made once and then follows the scenes: hidden when created, shown when a level
// starts, and hidden again when that level is left.
TEST(Banner, ShowsWhileALevelPlaysAndHidesWhenTheSceneEnds) {
    GameFixture game(OneMoveLeft(3));
    CreateServiceControllers(game.world());
    // Set before any time passes, so that the key is in place when the delayed setup makes the
    // banner.
    AdmobController::Instance()->admobBannerKey = "banner-unit";
    // The banner is made five seconds after start: the level that was already playing does
    // not get it, the next one does.
    game.RunFor(AdmobController::kSetupDelaySeconds + 0.5);
    auto* ads = dynamic_cast<platform::ScriptedBannerAds*>(&platform::BannerAds());
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(ads->banners().size(), 1u);
    EXPECT_FALSE(ads->banners()[0]->visible);
    // Loads the game scene a second time. The banner already exists when this one starts, so it is
    // shown.
    game.world().scenes().LoadScene("GameScene");
    game.run().Step(2);
    EXPECT_TRUE(ads->banners()[0]->visible);
    // Calls the quit button's handler directly, with no quit screen open, and two frames are
    // enough to leave the scene.
    game.screens().ButtonQuitScreenQuitGame();
    game.run().Step(2);
    EXPECT_FALSE(ads->banners()[0]->visible);
}

}  // namespace
}  // namespace bonbrio::testing
