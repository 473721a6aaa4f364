// Sound effects after a delay, checked against the switch when due; music that follows scenes
// and requests without restarting the track that plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "presentation/bg_music_controller.h"
#include "presentation/sound_controller.h"
#include "presentation/sound_files.h"
#include "progress/user_settings.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

using platform::AudioRequestKind;
namespace fs = std::filesystem;

// Fills in only a name, a file name and a length, with no samples. The name matters most: OneShots
// and Plays look requests up by it, and the source and clip checks compare against it.
platform::AudioClipHandle Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    clip->file = name + ".wav";
    clip->duration = seconds;
    return clip;
}

// The long-lived audio objects of a first scene, with clips that need no files.
class SoundTest : public ::testing::Test {
  protected:
    // The music switch as stored when the music controller first starts.
    virtual bool MusicOnAtStart() const { return true; }

    // The switch is stored before the music controller exists, so the value from MusicOnAtStart is
    // already there when the controller starts. The closing Step runs a frame only after the
    // sources and clips are in place.
    void SetUp() override {
        platform::World& w = run.world();
        // The scenes build nothing, so whatever changes after a load comes from the long-lived
        // objects made here.
        for (const char* scene : {"MainMenu", "GameScene", "LevelEditor"})
            w.scenes().Register(scene, [](platform::World&) {});
        settings = w.CreateObject("UserSettings")->AddComponent<UserSettings>();
        settings->SetMusicOnOff(MusicOnAtStart());

        // Two sources, the second on a child object, so that a test can tell by source id where a
        // sound went.
        platform::GameObject* sfx = w.CreateObject("SoundController");
        sounds = sfx->AddComponent<SoundController>();
        sounds->source = sfx->AddComponent<platform::AudioSource>();
        sounds->sourceBlockDestroy =
            w.CreateObject("BlockDestroy", sfx)->AddComponent<platform::AudioSource>();
        // The slot of selectAbility stays empty on purpose: that sound has to come out as the
        // buttonClick clip, which would not be proved if it had a clip of its own.
        for (int i = 0; i < kGameSoundCount; ++i)
            if (static_cast<GameSounds>(i) != GameSounds::selectAbility)
                sounds->clips[static_cast<std::size_t>(i)] =
                    Clip(std::string(GameSoundClipName(static_cast<GameSounds>(i))), 0.5f);

        platform::GameObject* m = w.CreateObject("BGMusicController");
        music = m->AddComponent<BGMusicController>();
        auto* source = m->AddComponent<platform::AudioSource>();
        source->SetLoop(true);
        music->source = source;
        // At 20 s the tracks outlast any stretch a music test runs, so the looping source does not
        // wrap round and a later time() can be compared with an earlier one.
        music->mapClip = Clip("music_map", 20);
        music->gamePlayClip = Clip("music_gameplay", 20);
        music->gameFailClip = Clip("music_gamefail", 20);
        run.Step();
    }

    // Counts the requests recorded since the last Clear(), not what could be heard.
    int OneShots(const std::string& clip) const {
        return static_cast<int>(run.audio()->Of(AudioRequestKind::OneShot, clip).size());
    }
    // A track started again from the top adds a second Play request, so a count that stays at 1 is
    // the sign that it was left running.
    int Plays(const std::string& clip) const {
        return static_cast<int>(run.audio()->Of(AudioRequestKind::Play, clip).size());
    }
    // The step gives the load, and the music's answer to it, a frame to happen before the caller
    // checks.
    void LoadScene(const std::string& name) {
        run.world().scenes().LoadScene(name);
        run.Step();
    }
    platform::AudioSource* musicSource() const { return music->source.get(); }

    platform::HeadlessRunner run;
    UserSettings* settings = nullptr;
    SoundController* sounds = nullptr;
    BGMusicController* music = nullptr;
};

TEST_F(SoundTest, ADelayedSoundChecksTheEffectsSwitchWhenItIsDue) {
    struct Case {
        const char* name;
        std::optional<bool> switchAt05;  // what the switch is set to 0.5 s after the request
        // The same at 1.0 s. An empty value leaves the switch untouched, which false could not
        // express.
        std::optional<bool> switchAt10;
        bool plays;
    } cases[] = {
        {"left on", {}, {}, true},
        {"switched off while pending", {}, false, false},
        {"off and on again before it is due", false, true, true},
        {"off when asked, on when due", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one runner, so the requests of the case before must go or they would be
        // counted here.
        run.audio()->Clear();
        // The one case that starts with effects off is picked by its name. The text must match the
        // table's: otherwise the case would start with effects on and no longer cover a request
        // made while they are off.
        settings->SetSFXOnOff(std::string(c.name) != "off when asked, on when due");
        sounds->PlaySound(GameSounds::useRainbowLollipop, 1.6f);
        run.RunFor(0.5);
        if (c.switchAt05)
            settings->SetSFXOnOff(*c.switchAt05);
        run.RunFor(0.5);
        if (c.switchAt10)
            settings->SetSFXOnOff(*c.switchAt10);
        // Time since the request is now 0.5 + 0.5 + 0.55 = 1.55 s, just short of 1.6 s. The next
        // 0.1 s brings it to 1.65 s, just past it.
        run.RunFor(0.55);
        EXPECT_EQ(OneShots("useRainbowLollipop"), 0) << "not before its 1.6 s";
        run.RunFor(0.1);
        EXPECT_EQ(OneShots("useRainbowLollipop"), c.plays ? 1 : 0);
        // Long enough for a second, unwanted shot of the same request to show itself.
        run.RunFor(2);
        EXPECT_EQ(OneShots("useRainbowLollipop"), c.plays ? 1 : 0) << "played once at most";
    }
}

TEST_F(SoundTest, EachSoundGoesToItsSourceAndSelectAbilityClicks) {
    const auto blastSource = sounds->sourceBlockDestroy->sourceId();
    const auto mainSource = sounds->source->sourceId();
    struct Case {
        GameSounds sound;
        const char* clip;
        bool blast;
    } cases[] = {
        {GameSounds::destroyBlock3, "destroyBlock3", true},
        {GameSounds::buttonClick, "buttonClick", false},
        {GameSounds::selectAbility, "buttonClick", false},
        {GameSounds::useTopping, "useTopping", false},
    };
    for (const Case& c : cases) {
        run.audio()->Clear();
        // No frame is run before the check: with a delay of 0 the request must be made inside the
        // call.
        sounds->PlaySound(c.sound, 0);
        auto played = run.audio()->Of(AudioRequestKind::OneShot);
        // Stops the test here, since played[0] is read next.
        ASSERT_EQ(played.size(), 1u) << c.clip;
        EXPECT_EQ(played[0].clip->name, c.clip);
        EXPECT_EQ(played[0].source, c.blast ? blastSource : mainSource) << c.clip;
    }
    run.audio()->Clear();
    // Three requests that must end in silence: two bare numbers cast to the enum, of which -1 can
    // be no index into clips, and a sound whose clip has been taken out. The step lets a shot put
    // off by a frame appear before the log is checked.
    sounds->PlaySound(static_cast<GameSounds>(38), 0);
    sounds->PlaySound(static_cast<GameSounds>(-1), 0);
    sounds->clips[static_cast<std::size_t>(GameSounds::shuffle)] = nullptr;
    sounds->PlaySound(GameSounds::shuffle, 0);
    run.Step();
    EXPECT_TRUE(run.audio()->Of(AudioRequestKind::OneShot).empty());
}

TEST_F(SoundTest, ARepeatedTrackRequestDoesNotRestartTheTrack) {
    LoadScene("GameScene");
    ASSERT_EQ(musicSource()->clip(), music->gamePlayClip);
    ASSERT_TRUE(musicSource()->isPlaying());
    run.RunFor(2);
    // The position has to be well above 0 here, or the later check that it did not go back would
    // hold for a restarted track too.
    const float before = musicSource()->time();
    EXPECT_GT(before, 1.5f);

    LoadScene("GameScene");  // a retry
    // The track is asked for by the scene and then directly; neither may add a Play request to the
    // first.
    music->PlayGamePlayClip();
    EXPECT_EQ(Plays("music_gameplay"), 1);
    EXPECT_GE(musicSource()->time(), before) << "the track went on where it was";

    music->PlayGameFailClip();
    music->PlayGameFailClip();
    EXPECT_EQ(Plays("music_gamefail"), 1);
    EXPECT_EQ(musicSource()->clip(), music->gameFailClip);

    LoadScene("GameScene");  // the retry after a failed level brings game play back
    EXPECT_EQ(musicSource()->clip(), music->gamePlayClip);
    // The second start is right this time, because the fail track had really replaced this one.
    EXPECT_EQ(Plays("music_gameplay"), 2);
    LoadScene("MainMenu");
    EXPECT_EQ(musicSource()->clip(), music->mapClip);
    EXPECT_TRUE(run.world().Find("BGMusicController")) << "the controller survives scene loads";
    // The menu chose the map track just before, and this scene names none of its own, so the track
    // stays and is still counted as started once.
    LoadScene("LevelEditor");
    EXPECT_EQ(musicSource()->clip(), music->mapClip) << "other scenes keep the track";
    EXPECT_TRUE(musicSource()->isPlaying());
    EXPECT_EQ(Plays("music_map"), 1);
}

TEST_F(SoundTest, APendingSoundWaitsOnGameTime) {
    // An interstitial stops game time: the sounds waiting for it wait too.
    run.world().SetTimeScale(0);
    sounds->PlaySound(GameSounds::useTopping, 1.2f);
    // Longer than the 1.2 s delay, so a wait measured in real time would have ended here.
    run.RunFor(3);
    EXPECT_EQ(OneShots("useTopping"), 0);
    run.world().SetTimeScale(1);
    // The pause used up none of the delay: 1.15 s of game time is still short of 1.2 s, and 0.1 s
    // more passes it.
    run.RunFor(1.15);
    EXPECT_EQ(OneShots("useTopping"), 0);
    run.RunFor(0.1);
    EXPECT_EQ(OneShots("useTopping"), 1);
}

// Works through the virtual call in SetUp, which the test framework makes once the object is fully
// built, so the override is reached.
class SoundTestMusicOff : public SoundTest {
  protected:
    bool MusicOnAtStart() const override { return false; }
};

TEST_F(SoundTestMusicOff, StartingWithMusicOffPlaysTheTrackSilently) {
    EXPECT_EQ(musicSource()->volume(), 0);
    LoadScene("GameScene");
    EXPECT_EQ(musicSource()->clip(), music->gamePlayClip);
    // The position must move on by about the second that passes: off means volume 0 on a running
    // track, not a stopped one.
    run.RunFor(1);
    EXPECT_TRUE(musicSource()->isPlaying());
    EXPECT_GT(musicSource()->time(), 0.9f);
    EXPECT_EQ(musicSource()->volume(), 0);
}

TEST_F(SoundTest, TheMusicSwitchSilencesTheTrackWithoutStoppingIt) {
    LoadScene("MainMenu");
    // The volume is checked with no frame in between, so the switch has to act within the call,
    // both here and when it is turned back on.
    settings->SetMusicOnOff(false);
    EXPECT_EQ(musicSource()->volume(), 0);
    run.RunFor(1);
    EXPECT_TRUE(musicSource()->isPlaying());
    settings->SetMusicOnOff(true);
    EXPECT_EQ(musicSource()->volume(), 1);
    EXPECT_EQ(Plays("music_map"), 1);
}

TEST_F(SoundTest, TheMusicSwitchOutlivesTheMusicController) {
    // The Ref turns empty once its source is destroyed, where a plain pointer would be left
    // dangling and could not be tested.
    platform::Ref<platform::AudioSource> track(musicSource());
    run.world().Destroy(music->gameObject());
    run.Step();
    ASSERT_FALSE(track) << "the track went with its controller";
    // With the controller gone, both calls must still get through and change the stored switch.
    settings->SetMusicOnOff(false);
    EXPECT_FALSE(IsMusicSwitchOn());
    settings->SetMusicOnOff(true);
    EXPECT_TRUE(IsMusicSwitchOn());
}

// One sound file taken away and one broken: the controller loads the rest, each of the two is
// one log line at load and silence when played, and every other sound plays.
TEST(SoundFiles, AMissingOrBrokenSoundIsSilenceAndOneLogLine) {
    if (!fs::is_directory(fs::path(BONBRIO_GENERATED_DIR) / "Sounds"))
        GTEST_SKIP() << "the sound files are not generated in this build";
    TempDir dir;
    const fs::path sounds = dir.path() / "Sounds";
    // Works on a copy, so that the generated files stay whole for other tests.
    fs::copy(fs::path(BONBRIO_GENERATED_DIR) / "Sounds", sounds, fs::copy_options::recursive);
    const std::string gone(GameSoundClipName(GameSounds::breakCage));
    const std::string broken(GameSoundClipName(GameSounds::bubblePop));
    ASSERT_TRUE(fs::remove(sounds / (gone + ".wav")));
    { std::ofstream(sounds / (broken + ".wav"), std::ios::binary) << "RIFF and nothing more"; }

    platform::HeadlessOptions options;
    options.resourceRoots = {dir.path().string()};
    platform::HeadlessRunner run(std::move(options));
    platform::World& w = run.world();
    w.CreateObject("UserSettings")->AddComponent<UserSettings>();
    platform::GameObject* sfx = w.CreateObject("SoundController");
    auto* controller = sfx->AddComponent<SoundController>();
    controller->source = sfx->AddComponent<platform::AudioSource>();
    controller->sourceBlockDestroy =
        w.CreateObject("BlockDestroy", sfx)->AddComponent<platform::AudioSource>();
    // Listens from before the load until after the last sound, so lines logged while playing count
    // as well.
    platform::LogCapture log;
    controller->LoadClips();
    // The second round shows that playing a bad sound again adds neither a shot nor a log line.
    for (int round = 0; round < 2; ++round) {
        for (GameSounds s : {GameSounds::breakCage, GameSounds::bubblePop, GameSounds::buttonClick})
            controller->PlaySound(s, 0);
        run.Step();
    }
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains(gone));
    EXPECT_TRUE(log.Contains(broken));
    auto shots = [&](const std::string& clip) {
        return run.audio()->Of(AudioRequestKind::OneShot, clip).size();
    };
    EXPECT_EQ(shots(gone), 0u);
    EXPECT_EQ(shots(broken), 0u);
    // One shot for each round: the good sound is not held back by the two bad ones played before
    // it.
    EXPECT_EQ(shots(std::string(GameSoundClipName(GameSounds::buttonClick))), 2u);
}

}  // namespace
}  // namespace bonbrio
