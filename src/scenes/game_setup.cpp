/*
 * Sets a world up for play and starts levels in it. RegisterGameScenes hands the templates to the
 * world's resources and the builders to its scene list, and CreatePersistentControllers makes the
 * objects that outlive scene loads. StartLevel reads a level file and passes its text to
 * StartLevelFromText, which puts the level into the controllers and then requests the game scene.
 * Both starts reach the controllers through their Instance() calls, so the controllers have to be
 * made before a level is started.
 */
#include "scenes/game_setup.h"

#include <optional>

#include "blast/level_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "presentation/bg_music_controller.h"
#include "presentation/sound_controller.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"
#include "scenes/ability_screens.h"
#include "scenes/booster_effects.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu.h"
#include "scenes/obstacle_templates.h"
#include "scenes/piece_templates.h"
#include "scenes/splash_scene.h"
#include "scenes/tutorial_screens.h"

namespace bonbrio {

void RegisterGameScenes(platform::World& world) {
    // A resource system the world already has is reused, so the templates go into the one that is
    // in use; one is added only when there is none.
    platform::Resources* resources = world.GetSystem<platform::Resources>();
    if (!resources)
        resources = world.AddSystem<platform::Resources>();
    scenes::RegisterPieceTemplates(*resources);
    scenes::RegisterObstacleTemplates(*resources);
    scenes::RegisterBoardTemplates(*resources);
    scenes::RegisterEffectTemplates(*resources);
    scenes::RegisterBoosterTemplates(*resources);
    scenes::RegisterAbilityTemplates(*resources);
    scenes::RegisterTutorialTemplates(*resources);
    // The same constant is what Begin passes to LoadScene, so the registered name and the
    // requested one cannot drift apart.
    world.scenes().Register(scenes::kGameSceneName, &scenes::BuildGameScene);
    world.scenes().Register(scenes::kSplashSceneName, &scenes::BuildSplashScene);
    world.scenes().Register(scenes::kMainMenuSceneName, &scenes::BuildMainMenu);
}

namespace {

// The sound effects and the music, alive for the whole run. Without the generated sound files
// (the headless tests) they stay silent.
void CreateAudioControllers(platform::World& world) {
    // The sound controller answers for the whole set: when the world has one, the music object is
    // not made again either.
    if (SoundController::Instance(world))
        return;
    platform::GameObject* o = world.CreateObject("Audio");
    // Both controllers are made as children of this object, so keeping the parent keeps them too.
    world.DontDestroyOnLoad(o);
    // One clip is looked up on behalf of all: if it does not resolve, neither the effects nor the
    // music are loaded, but the controllers and their sources still exist for callers.
    const bool haveClips =
        platform::GetResources().ResolveFile("Sounds/buttonClick", {".wav"}).has_value();
    if (!haveClips)
        platform::Log("No sound clips: sounds and music stay silent");

    platform::GameObject* effects = world.CreateObject("SoundController", o);
    auto* sounds = effects->AddComponent<SoundController>();
    sounds->source = effects->AddComponent<platform::AudioSource>();
    sounds->sourceBlockDestroy = effects->AddComponent<platform::AudioSource>();
    if (haveClips)
        sounds->LoadClips();

    platform::GameObject* musicObject = world.CreateObject("BGMusicController", o);
    auto* music = musicObject->AddComponent<BGMusicController>();
    auto* track = musicObject->AddComponent<platform::AudioSource>();
    // Looping is set on the music's source alone, not on the two sources of the effects.
    track->SetLoop(true);
    music->source = track;
    if (haveClips)
        music->LoadClips();
}

}  // namespace

platform::GameObject* CreatePersistentControllers(platform::World& world) {
    // Once per world: a second call would leave a stray persistent object behind the copies
    // that the one-instance rule removes.
    if (UserSettings* settings = UserSettings::Instance(world))
        return settings->gameObject();
    platform::GameObject* o = world.CreateObject("Controllers");
    world.DontDestroyOnLoad(o);
    o->AddComponent<UserSettings>();
    o->AddComponent<GameController>();
    auto* loader = o->AddComponent<LevelManager>();
    namespace t = scenes::templates;
    // The loader receives templates rather than finished objects: the cell background, four
    // corners, four concave corners and the two sides of the frame.
    loader->center = t::kCellBackground;
    loader->bottomLeft = t::kFrameBottomLeft;
    loader->bottomRight = t::kFrameBottomRight;
    loader->topLeft = t::kFrameTopLeft;
    loader->topRight = t::kFrameTopRight;
    loader->concaveBottomLeft = t::kFrameConcaveBottomLeft;
    loader->concaveBottomRight = t::kFrameConcaveBottomRight;
    loader->concaveTopLeft = t::kFrameConcaveTopLeft;
    loader->concaveTopRight = t::kFrameConcaveTopRight;
    loader->sideHorizontal = t::kFrameSideHorizontal;
    loader->sideVertical = t::kFrameSideVertical;
    CreateAudioControllers(world);
    return o;
}

namespace {

// The last step of both ways to start a level. The boosters are selected before the scene is
// requested, so the choice is already in the GameController when the scene is built; an empty list
// selects nothing.
bool Begin(platform::World& world, const std::vector<int>& startBoosters) {
    GameController* run = GameController::Instance();
    if (!run)
        return false;
    for (int index : startBoosters)
        run->SelectStartBooster(index);
    return world.scenes().LoadScene(scenes::kGameSceneName);
}

}  // namespace

bool StartLevel(platform::World& world, int level, const std::vector<int>& startBoosters) {
    // Level 12 reads "Levels/Level12" and is named "Level12.json" to the loader. A missing file
    // returns before any controller has been touched.
    const std::string name = "Level" + std::to_string(level);
    std::optional<std::string> text = platform::GetResources().LoadText("Levels/" + name);
    if (!text)
        return false;
    return StartLevelFromText(world, *text, name + ".json", level, startBoosters);
}

bool StartLevelFromText(platform::World& world, std::string_view text, std::string_view fileName,
                        int level, const std::vector<int>& startBoosters, std::string* fault) {
    GameController* run = GameController::Instance();
    LevelManager* loader = LevelManager::Instance();
    // Both controllers are checked before either is changed. The fault pointer may be null, so it
    // is tested before the write.
    if (!run || !loader) {
        if (fault)
            *fault = "the level controllers are missing";
        return false;
    }
    // The number comes from the caller and not from the text, so any text can be played under any
    // level number.
    run->SetActiveLevel(level);
    // The loader fills in the fault itself. A text it refuses ends the start here, with no booster
    // selected and no scene requested.
    if (!loader->LoadLevelFromText(text, fileName, fault))
        return false;
    return Begin(world, startBoosters);
}

}  // namespace bonbrio
