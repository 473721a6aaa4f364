/*
 * Plays a scenario in a headless world and describes the state after the steps as JSON.
 * RunScenarioFile reads and parses the file, then Start calls Boot and brings up a level or a
 * scene; after that Run carries out one step at a time and Snapshot prints what the game shows.
 * Boot has to come first, because it creates run_, through which the other methods reach the
 * world. The game's controllers are found through their Instance() calls, so the entry points open
 * a WorldScope and the private helpers rely on the one already open. Steps other than a wait end
 * once the game has settled or the time limit is reached.
 */
#include "sim/simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "abilities/ability_controller.h"
#include "blast/game_manager.h"
#include "board/constants.h"
#include "board/level.h"
#include "boosters/booster.h"
#include "goals/requirements_controller.h"
#include "menu/level_button_script.h"
#include "menu/ui_main_menu.h"
#include "obstacles/macaron.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"
#include "platform/core/device.h"
#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/services/services.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "progress/game_controller.h"
#include "progress/ui_game_scene.h"
#include "progress/user_settings.h"
#include "rewards/candy_wheel_timer_script.h"
#include "scenes/game_setup.h"
#include "scenes/tutorial_screens.h"
#include "services/desktop_social.h"
#include "services/desktop_store.h"
#include "services/service_setup.h"
#include "sim/board_checks.h"
#include "tutorials/tutorial_mainmenu.h"
#include "tutorials/tutorial_manager.h"

namespace bonbrio::sim {

namespace {

using platform::OrderedJson;

// A step never runs longer than this: a game that cannot settle is shown as it is.
constexpr double kMaxSettleSeconds = 120;
// The least time a tap is given. RunUntilSettled judges the state it finds, so without a floor a
// board that has not yet begun to animate would count as settled at once.
constexpr double kTapMinSeconds = 1.5;

// What covers the button where a player would tap it: the name of the object a tap at its middle
// reaches instead, or empty when a tap somewhere on it (its middle first, then a grid over it)
// reaches the button, or when it lies off the screen (scrolled away), which the step still
// presses.
std::string CoveringObject(platform::World& w, const platform::Button& button) {
    // A button without a RectTransform has no area to probe and is treated as uncovered.
    const auto* rect = button.gameObject()->GetComponent<platform::RectTransform>();
    if (!rect)
        return {};
    const platform::Rect area = rect->worldRect();
    const auto onScreen = [&](platform::Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(w.screen().width) &&
               p.y <= static_cast<float>(w.screen().height);
    };
    std::string cover;
    bool seen = false;
    // Both lists begin with 0.5, so the middle is tried first, then the rest of a grid of 25
    // points. For a button 100 wide and 40 high at (200, 300) the first point is (250, 320) and
    // the second (210, 320).
    for (float fy : {0.5f, 0.1f, 0.3f, 0.7f, 0.9f})
        for (float fx : {0.5f, 0.1f, 0.3f, 0.7f, 0.9f}) {
            const platform::Vec2 at{area.x + fx * area.width, area.y + fy * area.height};
            if (!onScreen(at))
                continue;
            seen = true;
            // One good point is enough to end the search. The press handler is compared, not the
            // object hit, so a graphic that hands its press on to this button does not count as a
            // cover.
            platform::Graphic* top = platform::RaycastTop(w, at);
            if (!top || platform::FindPressHandler(top->gameObject()) == &button)
                return {};
            // Only the first name found is kept, so the fault names what lies over the middle
            // whenever the middle is on the screen.
            if (cover.empty())
                cover = top->gameObject()->name();
        }
    return seen ? cover : std::string();
}

// These strings go into the snapshot's "state" member, so changing one changes the output. The
// return after the switch covers a value outside the enumeration.
const char* StateName(GameState s) {
    switch (s) {
        case GameState::None:
            return "None";
        case GameState::SelectionStarted:
            return "SelectionStarted";
        case GameState::Animating:
            return "Animating";
        case GameState::Success:
            return "Success";
        case GameState::Over:
            return "Over";
    }
    return "None";
}

// A scenario or level file: bounded as every outside file is (a folder, a FIFO or a link to a
// device is refused unread); *why gets the reason.
std::optional<std::string> ReadFile(const std::string& path, std::string* why) {
    platform::InputFault fault;
    auto bytes = platform::ReadInputFile(path, &fault);
    if (!bytes)
        *why = fault.reason;
    return bytes;
}

// Four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346. The tiny errors that build up
// when frame times are added stay out of the output.
double Rounded(double t) {
    return std::round(t * 10000.0) / 10000.0;
}

// The button of ability box k; null when the box is not shown or takes no press.
platform::Button* AbilityBox(int k) {
    // The index is checked before it is used on the array, so a number out of range gives null
    // like a box that is not shown.
    const AbilityController* abilities = AbilityController::Instance();
    if (!abilities || k < 0 || k >= AbilityController::kAbilityCount)
        return nullptr;
    const platform::Image* box = abilities->abilityBoxImages[static_cast<std::size_t>(k)].get();
    platform::Button* button = box ? box->gameObject()->GetComponent<platform::Button>() : nullptr;
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable()
               ? button
               : nullptr;
}

// The button of colour k in Candy Dye's picker; null while the picker is not shown.
platform::Button* PickerColour(int k) {
    const AbilityController* abilities = AbilityController::Instance();
    const platform::GameObject* picker =
        abilities ? abilities->abilityColorSelectScreen.get() : nullptr;
    if (!picker || !picker->activeInHierarchy())
        return nullptr;
    std::vector<platform::Button*> buttons;
    picker->GetComponentsInChildren(buttons);
    // Counts only buttons with the colour handler, so other buttons in the picker do not shift the
    // numbering. For k = 2 the first two matches raise the count to 2 and the third one is taken.
    // If that one takes no press the result is null, not the next button.
    int seen = 0;
    for (platform::Button* b : buttons)
        if (b->handlerName == "ButtonAbilityColorSelect" && seen++ == k)
            return b->IsInteractable() ? b : nullptr;
    return nullptr;
}

// The first shown input field (hierarchy order) whose object has this name and takes typing.
platform::InputField* ShownField(platform::World& w, const std::string& name) {
    std::vector<platform::InputField*> fields;
    for (platform::GameObject* root : w.roots())
        root->GetComponentsInChildren(fields);
    for (platform::InputField* f : fields)
        if (f->gameObject()->name() == name && !f->gameObject()->IsDestroyPending() &&
            f->isActiveAndEnabled() && f->IsInteractable() && !f->readOnly)
            return f;
    return nullptr;
}

// Keeps the stored type visible: a boolean prints as true and not as 1. The last line expects a
// string once int and bool are ruled out; std::get would throw for any other alternative.
OrderedJson StoredValue(const platform::SettingValue& value) {
    if (const int* i = std::get_if<int>(&value))
        return *i;
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    return std::get<std::string>(value);
}

}  // namespace

Simulator::Simulator(SimulatorOptions options) : options_(std::move(options)) {}

Simulator::~Simulator() = default;

// Sets up a fresh world for one play. A runner left from an earlier play is destroyed once the new
// one is in place, so nothing taken from the old one may be kept across this call.
void Simulator::Boot(const Scenario& scenario) {
    platform::HeadlessOptions o;
    o.resourceRoots = {options_.resourceRoot};
    o.seed = scenario.seed;
    run_ = std::make_unique<platform::HeadlessRunner>(std::move(o));
    platform::World& w = run_->world();
    // The generated identifiers draw on the scenario's seed as well, so they repeat when the play
    // is repeated.
    w.guids().Seed(scenario.seed);
    // The label CheckBoard puts before a violation, for example "level 12, seed 7". Names from the
    // scenario pass through OneLine, so that a line break in them cannot split the message.
    playName_ = (!scenario.scene.empty()      ? "scene " + platform::OneLine(scenario.scene)
                 : scenario.levelFile.empty() ? "level " + std::to_string(scenario.level)
                                              : platform::OneLine(scenario.levelFile)) +
                ", seed " + std::to_string(scenario.seed);
    stepsRun_ = 0;
    // The presets go into the store before the scenes are registered and the controllers created
    // below, so whatever those read on starting up already has the scenario's values.
    for (const auto& [key, value] : scenario.settings) {
        if (const int* i = std::get_if<int>(&value))
            platform::Prefs().SetInt(key, *i);
        else if (const bool* b = std::get_if<bool>(&value))
            platform::Prefs().SetBool(key, *b);
        else
            platform::Prefs().SetString(key, std::get<std::string>(value));
    }
    SetRewardedVideosCompleteAtOnce(w, options_.instantRewardedVideos);
    InstallDesktopStore(w);
    // The desktop account service with its dialogs, keeping no session; the notifications
    // and the mails' device lines follow the run's own clock and device, so a play prints the
    // same bytes on every machine.
    platform::InstallService<platform::SocialService>(w, std::make_unique<DesktopSocial>(w, ""));
    // The clock callback holds a reference to the world, so the service must not outlive it.
    platform::InstallService<platform::LocalNotificationService>(
        w, std::make_unique<platform::MemoryNotifications>(
               [&w] { return w.clock().Now().epochSeconds; }));
    platform::SetDeviceInfo(w, {"bonbrio-sim", "headless"});
    RegisterGameScenes(w);
    // Lessons need both consents: the options can turn them off for a whole run, a scenario for
    // itself alone.
    scenes::SetLessons(w, options_.lessons && scenario.lessons);
    CreatePersistentControllers(w);
    CreateServiceControllers(w);
}

// Shared by both ways of starting a level and called after Boot. The name is used for faults and
// passed along with the text; it does not select a file here.
bool Simulator::StartLevel(const std::string& text, const std::string& name, int level,
                           const Scenario& scenario, std::string& fault) {
    platform::WorldScope scope(run_->world());
    std::string why;
    if (!StartLevelFromText(run_->world(), text, name, level, scenario.startBoosters, &why)) {
        fault = why.empty() ? name + ": the level could not start" : why;
        return false;
    }
    // The scene loads at the end of the first frame and starts in the second.
    run_->Step(2);
    // The controller's presence after the two frames is the proof that the scene came up; Run's
    // tap step depends on it.
    if (!GameManager::Instance()) {
        fault = name + ": the game scene did not start";
        return false;
    }
    return true;
}

// For a caller that already holds the level text. The level comes from the arguments, so
// scenario.level and scenario.levelFile choose nothing here, though Boot still uses them to label
// the play.
bool Simulator::StartFromText(const Scenario& scenario, const std::string& levelText,
                              std::string& fault, int level) {
    Boot(scenario);
    return StartLevel(levelText, "level", level, scenario, fault);
}

// Works inside the WorldScope opened by Start. The name is looked up first, so an unknown scene
// becomes a fault instead of a load request.
bool Simulator::StartScene(const std::string& name, std::string& fault) {
    platform::World& w = run_->world();
    if (!w.scenes().Has(name)) {
        fault = "scene \"" + name + "\": no scene of that name is registered";
        return false;
    }
    w.scenes().LoadScene(name);
    // Loaded at the end of the first frame, started in the second.
    run_->Step(2);
    return true;
}

// The number written in the level text, or 1 when the text does not parse or the number lies
// outside 1 to NumberOfLevels. The parse message is dropped, and Start passes the text on to
// StartLevel either way.
int LevelOfFile(const std::string& levelText) {
    std::string ignored;
    const auto parsed = ParseLevel(levelText, &ignored);
    return parsed && parsed->number >= 1 && parsed->number <= Constants::NumberOfLevels
               ? parsed->number
               : 1;
}

// Picks the source in the order scene, level file, level number. A number is looked up in the
// resources, so 12 loads "Levels/Level12"; a level file is read from disk.
bool Simulator::Start(const Scenario& scenario, std::string& fault) {
    Boot(scenario);
    platform::WorldScope scope(run_->world());
    if (!scenario.scene.empty())
        return StartScene(scenario.scene, fault);
    std::string text, name;
    int level = scenario.level;
    if (scenario.levelFile.empty()) {
        name = "Levels/Level" + std::to_string(level);
        auto t = platform::GetResources().LoadText(name);
        if (!t) {
            fault = "level " + std::to_string(level) + ": no level file";
            return false;
        }
        text = std::move(*t);
    } else {
        name = scenario.levelFile;
        std::string why;
        auto t = ReadFile(name, &why);
        if (!t) {
            fault = name + ": cannot read the level file (" + why + ")";
            return false;
        }
        text = std::move(*t);
        // The scenario gives no number beside a level file, so the one in the file's own text is
        // used.
        level = LevelOfFile(text);
    }
    return StartLevel(text, name, level, scenario, fault);
}

// Both limits are in seconds of the world's time, not of the machine's, with the minimum counted
// from this call. The callers here ignore the result, so running into the maximum does not make a
// step fail.
bool Simulator::RunUntilSettled(double minSeconds, double maxSeconds) {
    const double start = run_->world().time().time;
    return run_->RunUntil(
        [&] {
            // A game scene that was just loaded again (try again) has not built its board
            // before its first frame; it is not settled until it has.
            const GameManager* gm = GameManager::Instance();
            // The map's play button loads the level behind its cover: not settled until the
            // level stands. Idle bounces that never end do not count.
            const UIMainMenu* menu = UIMainMenu::Instance();
            const bool loading = menu && menu->Loading();
            // The 1e-9 is slack for rounding: added frame times may land a hair below the minimum,
            // which would cost one more frame. Without a game scene the board test is skipped, so
            // menus settle on loading and tweens alone. Tweens are counted by EndingCount, so that
            // endless ones cannot hold a step open.
            return run_->world().time().time - start >= minSeconds - 1e-9 && !loading &&
                   (!gm || (gm->HasShapes() && gm->GameState() != GameState::Animating)) &&
                   platform::Tweens().EndingCount() == 0;
        },
        maxSeconds);
}

// Carries out one step and returns false with a fault when its target cannot be found or reached.
// It needs a successful Start before it.
bool Simulator::Run(const Step& step, std::string& fault) {
    platform::World& w = run_->world();
    platform::WorldScope scope(w);
    // Counted before the step is played, so violations found during the first step say step 1, the
    // number RunScenarioFile gives the snapshot that follows it.
    ++stepsRun_;
    // The destructor checks the board on whichever return is taken, failed steps included. It is
    // declared after the WorldScope and so destroyed before it, which keeps the scope open while
    // CheckBoard looks at the game; swapping the two would break that.
    struct CheckAfter {
        Simulator& sim;
        ~CheckAfter() { sim.CheckBoard(); }
    } check{*this};
    switch (step.kind) {
        case Step::Kind::Tap: {
            GameManager* gm = GameManager::Instance();
            const platform::Camera* cam = platform::Camera::main(w);
            if (!gm || !cam) {
                fault = "tap: the game scene is not shown";
                return false;
            }
            // At the piece where it stands now; a cell without a piece at its board position.
            platform::Vec3 at = Constants::GetBoardPosition(step.row, step.column);
            // The position changes only if all three lookups succeed; otherwise the cell's own
            // board position stands.
            if (gm->Shapes().GetPlaceStatus(step.row, step.column) == PlaceStatus::Occupied)
                if (IShape* piece = gm->Shapes().GetShape(step.row, step.column))
                    if (platform::GameObject* o = piece->GetGameObject())
                        at = o->position();
            // The world position is turned into a screen point and tapped there, so the tap takes
            // the input path instead of calling the board directly.
            run_->Tap(cam->WorldToScreenPoint(at).xy());
            // The minimum is the tap floor of 1.5 s less two frames, counted from the end of the
            // Tap call.
            RunUntilSettled(kTapMinSeconds - 2 * platform::HeadlessRunner::kFrameSeconds,
                            kMaxSettleSeconds);
            return true;
        }
        case Step::Kind::Wait:
            // The only step that does not settle afterwards: it runs for the time given, so the
            // next snapshot may catch the board in the middle of an animation.
            run_->RunFor(step.seconds);
            return true;
        case Step::Kind::Button: {
            const std::string named =
                "button \"" + step.button + "\"" +
                (step.arg ? " with arg " + std::to_string(*step.arg) : std::string());
            // Several shown buttons can share a handler, so this is a list of candidates, and a
            // step with an arg passes it on to narrow the search.
            const std::vector<platform::Button*> buttons =
                platform::FindPressableButtons(w, step.button, step.arg);
            if (buttons.empty()) {
                fault = named + ": no shown, enabled button has that handler";
                return false;
            }
            // As a player taps it: a button that a screen in front covers cannot be pressed.
            std::string cover;
            // Takes the first candidate a tap could reach. The cover is overwritten on each try,
            // so when all of them are covered the fault names what lies over the last one.
            const auto reachable = std::find_if(buttons.begin(), buttons.end(), [&](auto* b) {
                cover = CoveringObject(w, *b);
                return cover.empty();
            });
            if (reachable == buttons.end()) {
                fault = named + ": covered by \"" + cover + "\"";
                return false;
            }
            (*reachable)->Press();
            // With a minimum of 0 the settle test could be met straight away; this frame lets the
            // game act on the press before it is judged.
            run_->Step();
            RunUntilSettled(0, kMaxSettleSeconds);
            return true;
        }
        case Step::Kind::Back:
            // Seen in the next frame, as a key press is.
            run_->Back();
            run_->Step();
            RunUntilSettled(0, kMaxSettleSeconds);
            return true;
        case Step::Kind::Text: {
            platform::InputField* field = ShownField(w, step.field);
            if (!field) {
                fault = "text \"" + step.field + "\": no shown input field has that name";
                return false;
            }
            // As a player does: a press on the field, the typing in the next frame, then the
            // press elsewhere that ends the edit.
            field->ActivateInputField();
            run_->Text(step.text);
            run_->Step();
            field->DeactivateInputField();
            RunUntilSettled(0, kMaxSettleSeconds);
            return true;
        }
        case Step::Kind::Ability:
        case Step::Kind::Color: {
            // Both kinds come down to pressing a button found by number and differ only in the
            // lookup and the fault. Using an ability on the board takes further steps, such as a
            // tap after the ability.
            const bool box = step.kind == Step::Kind::Ability;
            platform::Button* button = box ? AbilityBox(step.index) : PickerColour(step.index);
            if (!button) {
                fault = box ? "ability " + std::to_string(step.index) + ": no ability box is shown"
                            : "color " + std::to_string(step.index) +
                                  ": the colour picker is not shown";
                return false;
            }
            button->Press();
            run_->Step();
            RunUntilSettled(0, kMaxSettleSeconds);
            return true;
        }
    }
    return true;
}

// Appends to the list the caller supplied in the options; without one the checks are not run at
// all. It opens no WorldScope of its own and relies on the one in Run.
void Simulator::CheckBoard() {
    if (!options_.boardViolations)
        return;
    for (const std::string& v : BoardViolations(run_->world())) {
        // Holds the part between label and violation, so a full line starts like "level 12, seed
        // 7, step 3, 4.5000 s: ". snprintf cuts off anything beyond the buffer.
        char at[64];
        std::snprintf(at, sizeof at, ", step %d, %.4f s: ", stepsRun_, run_->world().time().time);
        options_.boardViolations->push_back(playName_ + at + v);
    }
}

// Describes the game as it stands, without running a frame. Members print in the order they are
// first assigned, so moving an assignment changes the output. The step number is printed as given
// and is not checked against stepsRun_.
OrderedJson Simulator::Snapshot(int step) const {
    platform::WorldScope scope(run_->world());
    OrderedJson s;
    const GameManager* gm = GameManager::Instance();
    s["step"] = step;
    s["time"] = Rounded(run_->world().time().time);
    // Without a game scene the members are still written, with "None" and zeros, so a reader of
    // the output finds the same keys in any scene.
    s["state"] = gm ? StateName(gm->GameState()) : "None";
    s["score"] = gm ? gm->Score() : 0;
    s["moves_left"] = gm ? gm->MovesLeft() : 0;
    s["stars"] = gm ? gm->StarCount() : 0;
    OrderedJson goals = OrderedJson::array();
    if (const auto* req = RequirementsController::Instance()) {
        const auto& types = req->ReqTypes();
        const auto& amounts = req->ReqAmounts();
        // The two lists are parallel, type i belonging to amount i; the loop stops at the shorter
        // one.
        for (std::size_t i = 0; i < types.size() && i < amounts.size(); ++i)
            goals.push_back({{"type", types[i]}, {"remaining", amounts[i]}});
    }
    s["goals"] = goals;
    OrderedJson cells = OrderedJson::array();
    for (int row = 0; row < Constants::Rows; ++row) {
        OrderedJson line = OrderedJson::array();
        for (int column = 0; column < Constants::Columns; ++column) {
            OrderedJson c;
            // Codes for a cell: -2 when it is not available or no board exists, -1 when it is
            // available but holds no piece, otherwise the piece's own type code.
            int type = -2;
            bool caged = false, bubble = false;
            const Booster* booster = nullptr;
            const IShape* shown = nullptr;
            if (gm && gm->HasShapes()) {
                // The cast is there because Shapes() is called on a const manager; the grid is
                // only queried below.
                ShapesArray& grid = const_cast<GameManager*>(gm)->Shapes();
                const PlaceStatus st = grid.GetPlaceStatus(row, column);
                if (st != PlaceStatus::NotAvailable) {
                    type = -1;
                    IShape* piece =
                        st == PlaceStatus::Occupied ? grid.GetShape(row, column) : nullptr;
                    if (piece) {
                        shown = piece;
                        type = piece->GeneralTypeCode();
                        if (piece->IsBooster())
                            booster = dynamic_cast<const Booster*>(piece);
                    }
                    // Asked of every available cell, whether or not a piece stands in it, so an
                    // empty cell can still show a cage or a bubble.
                    caged = grid.HasCage(row, column);
                    bubble = grid.GetBubble(row, column) != nullptr;
                }
            }
            c["type"] = type;
            c["caged"] = caged;
            c["bubble"] = bubble;
            c["booster"] = booster ? OrderedJson(BoosterTypeName(booster->BoostType())) : nullptr;
            // The state of layered pieces, only where it applies.
            if (const auto* macaron = dynamic_cast<const Macaron*>(shown))
                c["toppings"] = macaron->ToppingCount();
            // These casts give null for a cell without a piece just as for a piece of another
            // class, so no separate test is needed and the member is simply absent.
            if (const auto* windmill = dynamic_cast<const Windmill*>(shown))
                c["wings"] = windmill->ShownWings();
            if (const auto* candy = dynamic_cast<const WrappedCandy*>(shown))
                c["wrapped"] = candy->IsWrapped();
            line.push_back(std::move(c));
        }
        cells.push_back(std::move(line));
    }
    s["cells"] = cells;
    // The order of the names is fixed: the game scene's screens, the ability screens, the store's
    // sheet, and then whatever AddSceneMembers appends on the map.
    OrderedJson screens = OrderedJson::array();
    if (const auto* ui = UIGameScene::Instance())
        for (const auto& name : ui->ShownScreens())
            screens.push_back(name);
    const AbilityController* abilities = AbilityController::Instance();
    if (abilities)
        for (const auto& name : abilities->ShownScreens())
            screens.push_back(name);
    // The store's own sheet, over whichever scene.
    if (const auto* store =
            dynamic_cast<const DesktopStore*>(run_->world().GetSystem<platform::PurchaseService>()))
        switch (store->sheet()) {
            case DesktopStore::Sheet::Confirm:
                screens.push_back("PurchaseConfirm");
                break;
            case DesktopStore::Sheet::Processing:
                screens.push_back("PurchaseProcessing");
                break;
            case DesktopStore::Sheet::Done:
                screens.push_back("PurchaseDone");
                break;
            case DesktopStore::Sheet::None:
                break;
        }
    s["screens"] = screens;

    // May be null, as may the other controllers; coins then read 0 and the abilities read as
    // locked.
    const UserSettings* record = UserSettings::Instance();
    s["coins"] = record ? record->GetCoinCount() : 0;
    OrderedJson counts = OrderedJson::array();
    for (int k = 0; k < AbilityController::kAbilityCount; ++k)
        counts.push_back(record ? record->GetAbilityCount(k) : UserSettings::kLockedAbility);
    s["abilities"] = counts;
    // No selection is null and not 0, because 0 is itself the number of an ability.
    s["ability_selected"] = abilities && abilities->IsUsingAbility()
                                ? OrderedJson(static_cast<int>(abilities->ActiveAbility()))
                                : OrderedJson(nullptr);
    // The lesson shown: its number in a level, its name on the map.
    s["tutorial"] = nullptr;
    s["message"] = nullptr;
    // A lesson number of 0 means that none is shown. The lesson in a level goes first, and the
    // map's is asked only when there is none, so the two members always describe the same lesson.
    if (const TutorialManager* lesson = TutorialManager::Instance();
        lesson && lesson->ShownLesson()) {
        s["tutorial"] = lesson->ShownLesson();
        s["message"] = lesson->ShownMessage();
    } else if (const TutorialMainmenu* map = TutorialMainmenu::Instance();
               map && !map->ShownLesson().empty()) {
        s["tutorial"] = map->ShownLesson();
        s["message"] = map->ShownMessage();
    }
    OrderedJson stored = OrderedJson::object();
    for (const auto& [key, value] : platform::Prefs().Values())
        stored[key] = StoredValue(value);
    s["stored"] = stored;
    // Comes last because it appends to "screens": called before that member was assigned, the
    // names it adds would be overwritten.
    AddSceneMembers(s);
    return s;
}

// Runs within Snapshot's WorldScope. Outside the map it adds only the scene's name; the remaining
// members exist only while the main menu does.
void Simulator::AddSceneMembers(OrderedJson& s) const {
    platform::World& w = run_->world();
    s["scene"] = w.scenes().activeSceneName();
    const UIMainMenu* menu = UIMainMenu::Instance();
    if (!menu)
        return;
    const UserSettings* record = UserSettings::Instance();
    s["active_level"] = record ? record->GetActiveLevel() : UserSettings::kDefaultActiveLevel;
    OrderedJson stars = OrderedJson::array();
    // Levels count from 1 and the array from 0, so the stars of level 5 are at index 4.
    for (int level = 1; level <= Constants::NumberOfLevels; ++level)
        stars.push_back(record ? record->GetNumberOfStars(level) : UserSettings::kNeverWon);
    s["level_stars"] = stars;
    // The map's own screens come after the store's sheet, whose place the game scene fixed.
    for (const auto& name : menu->ShownScreens())
        s["screens"].push_back(name);
    // The account service's own dialogs, over the map.
    if (const auto* social = dynamic_cast<const DesktopSocial*>(&platform::Social())) {
        if (social->dialog() == DesktopSocial::Dialog::Login)
            s["screens"].push_back("SocialLogin");
        else if (social->dialog() == DesktopSocial::Dialog::FriendPicker)
            s["screens"].push_back("SocialFriendPicker");
    }
    const GameController* run = GameController::Instance();
    // The member is null unless the start screen is open and a game controller exists, so a null
    // here does not mean that a level is locked.
    if (!menu->startScreen || !menu->startScreen->activeSelf() || !run) {
        s["start_screen"] = nullptr;
    } else {
        OrderedJson start;
        start["level"] = run->ActiveLevel();
        start["playable"] = menu->LevelPlayable();
        OrderedJson boosters = OrderedJson::array();
        for (int i = 0; i < UIMainMenu::kStartBoosters; ++i) {
            // A box without a lock image counts as unlocked.
            const auto& lock = menu->startBoosterLockImages[static_cast<std::size_t>(i)];
            boosters.push_back({{"locked", lock && lock->activeSelf()},
                                {"picked", run->IsStartBoosterSelected(i)},
                                {"count", record ? record->GetStartBoosterCount(i) : 0}});
        }
        start["boosters"] = boosters;
        s["start_screen"] = start;
    }
    s["avatar_walking"] = run && run->ChangeAvatarPosition();
    s["sent_to_background"] = menu->BackgroundRequests();
    s["chest_stars"] = record ? record->GetNumberOfChestStars() : 0;
    const CandyWheelTimerScript* wheel = CandyWheelTimerScript::Instance();
    s["wheel_remaining"] = Rounded(wheel ? wheel->remainingTime : 0);
    s["logged_in"] = platform::Social().IsLoggedIn();
    OrderedJson notes = OrderedJson::array();
    for (const platform::ScheduledNotification& n : platform::LocalNotifications().Scheduled())
        notes.push_back({{"fire_at", n.fireAtSeconds},
                         {"repeat", n.notification.repeatSeconds},
                         {"message", n.notification.message}});
    s["notifications"] = notes;
    // Only the most recently opened address is shown. The empty test matters, since back() on an
    // empty list is undefined.
    const auto& links = run_->openedUrls();
    s["last_link"] = links.empty() ? OrderedJson(nullptr) : OrderedJson(links.back());
}

// Returns 0 when the whole scenario was played and 2 when reading, parsing, starting or a step
// failed. Snapshots go to out and faults to err, and lines printed before a failure remain.
int RunScenarioFile(const std::string& path, const SimulatorOptions& options, std::ostream& out,
                    std::ostream& err) {
    // Every fault is one line, whatever the path or the level's names hold.
    auto report = [&](const std::string& fault) {
        err << platform::OneLine(path + ": " + fault) << "\n";
    };
    std::string why;
    const auto text = ReadFile(path, &why);
    if (!text) {
        report("cannot read the scenario file (" + why + ")");
        return 2;
    }
    std::string fault;
    const auto scenario = ParseScenario(*text, fault);
    if (!scenario) {
        report(fault);
        return 2;
    }
    // The game's own log lines would mix with the snapshots and are not part of the output;
    // they are dropped, so a long run does not pile them up.
    platform::LogSink previous = platform::SetLogSink([](std::string_view) {});
    int status = 0;
    {
        // Gone before the log is given back: the game logs as its world ends too.
        Simulator sim(options);
        if (!sim.Start(*scenario, fault)) {
            report(fault);
            status = 2;
        } else {
            // The state before the first step gets number 0, so a scenario of three steps prints
            // four lines when it succeeds.
            out << sim.Snapshot(0).dump() << "\n";
            for (std::size_t i = 0; i < scenario->steps.size(); ++i) {
                // The fault counts steps from 0, as the parser does, while snapshots count from 1
                // after the start: steps[0] leads to snapshot 1. A failed step prints no snapshot
                // and ends the play, since later steps build on the state it should have left.
                if (!sim.Run(scenario->steps[i], fault)) {
                    report("steps[" + std::to_string(i) + "]: " + fault);
                    status = 2;
                    break;
                }
                out << sim.Snapshot(static_cast<int>(i + 1)).dump() << "\n";
            }
        }
    }
    // Stands after the block so that the simulator is already destroyed; the caller's sink then
    // receives nothing from this play.
    platform::SetLogSink(std::move(previous));
    return status;
}

}  // namespace bonbrio::sim
