/*
 * Tracks what the level still asks for and shows it in the goal icons, the score bar and the end
 * screens. Goals are two parallel lists, type and amount left, and the slot in them also indexes
 * the image and text lists; InitializeRequirementsArrays has to empty them before AddRequirement
 * fills them. A collected piece goes through CheckRequirements into a coroutine that flies a copy
 * to the icon and lowers the amount on landing, and once no amount is left the PlayLoop is told of
 * the success. The score runs apart from the goals and is compared with the star thresholds of the
 * active level.
 */
#include "goals/requirements_controller.h"

#include <algorithm>

#include "board/constants.h"
#include "board/game_sounds.h"
#include "board/ishape.h"
#include "board/level_layout.h"
#include "board/play_loop.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/tween/path.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/canvas.h"

namespace bonbrio {

using platform::Ease;
using platform::GameObject;
using platform::Vec3;

namespace {

// The bar spans local x from -150 to +150.
constexpr float kBarHalfWidth = 150;

// Gives null for a slot outside the list, -1 from SlotOf included, as well as for an empty
// reference, so callers need a single test.
template <class T>
T* At(const std::vector<platform::Ref<T>>& list, int slot) {
    return slot >= 0 && slot < static_cast<int>(list.size()) ? list[slot].get() : nullptr;
}

void Show(GameObject* o, bool shown) {
    if (o)
        o->SetActive(shown);
}

// x, y and z are the scores for one, two and three stars. Null means that the active level has no
// entry.
const Vec3* StarValues() {
    const auto& values = Constants::LevelStarValues();
    auto it = values.find(Constants::ActiveLevel());
    return it == values.end() ? nullptr : &it->second;
}

void PlayOnce(GameObject* o) {
    if (auto* player = o ? o->GetComponent<platform::AnimationPlayer>() : nullptr)
        player->SetAnimation(0, "animation", false);
}

}  // namespace

platform::SpriteHandle GoalSprite(int type, const LevelLayout* level) {
    if (!level)
        return nullptr;
    auto it = level->BlockTypeNames().find(type);
    if (it == level->BlockTypeNames().end())
        return nullptr;
    return platform::GetResources().LoadSprite("Sprites/Blocks/" + it->second);
}

void RequirementsController::Start() {
    if (scoreText)
        scoreText->text.assign(1, '0');  // "= \"0\"" trips a false -Wrestrict at -O3
    const Vec3* stars = StarValues();
    if (!scoreSlider || !stars)
        return;
    // The bar ends beyond the third star, which falls at 7/8 of its length. With z = 7000 the
    // maximum is 8000.
    const float maximum = stars->z * 8 / 7;
    scoreSlider->SetMaxValue(maximum);
    const float thresholds[2] = {stars->x, stars->y};
    // Only the first two markers are placed here; the third threshold is always at the same
    // fraction of the bar.
    for (int i = 0; i < 2; ++i) {
        GameObject* star = starImages[i].get();
        GameObject* marker = star ? star->parent() : nullptr;
        if (!marker)
            continue;
        Vec3 p = marker->localPosition();
        // Maps a score of 0 to -150 and the maximum to +150. With a maximum of 8000, a threshold
        // of 2000 lands at 2000 * 300 / 8000 - 150 = -75.
        p.x = thresholds[i] * 2 * kBarHalfWidth / maximum - kBarHalfWidth;
        marker->SetLocalPosition(p);
    }
    scoreSlider->SetValue(0);
}

void RequirementsController::InitializeRequirementsArrays() {
    reqTypes.clear();
    reqAmounts.clear();
}

int RequirementsController::SlotOf(int type) const {
    auto it = std::find(reqTypes.begin(), reqTypes.end(), type);
    return it == reqTypes.end() ? -1 : static_cast<int>(it - reqTypes.begin());
}

// Each type is to be added once per level: SlotOf returns the first entry of a type, so a repeated
// one would lead back to the earlier slot.
void RequirementsController::AddRequirement(int type, int amount) {
    reqTypes.push_back(type);
    reqAmounts.push_back(amount);
    const int slot = SlotOf(type);

    platform::Image* icon = At(reqImages, slot);
    platform::Image* startIcon = At(startScreenReqImages, slot);
    platform::Image* successIcon = At(successScreenGoalImages, slot);
    platform::Image* failIcon = At(failScreenGoalImages, slot);
    if (icon)
        icon->color = platform::Color::White();
    for (platform::Image* image : {icon, startIcon, successIcon, failIcon})
        if (image && image != icon)
            Show(image->gameObject(), true);
    // Without a sprite the images keep the picture they had.
    if (platform::SpriteHandle sprite = GoalSprite(type))
        for (platform::Image* image : {icon, startIcon, successIcon, failIcon})
            if (image)
                image->sprite = sprite;
    const std::string text = std::to_string(amount);
    if (platform::Text* amountText = At(reqAmountTexts, slot)) {
        amountText->color = platform::Color::White();
        amountText->text = text;
    }
    // The start screen and the success screen say how many pieces the goal asks for.
    for (platform::Image* image : {startIcon, successIcon})
        if (image)
            if (GameObject* child = image->gameObject()->Find("Text"))
                if (auto* t = child->GetComponent<platform::Text>())
                    t->text = text;
}

// A goal that is already met no longer counts as required, although its slot remains.
bool RequirementsController::IsShapeRequired(const IShape* piece) const {
    if (!piece)
        return false;
    const int slot = SlotOf(piece->GeneralTypeCode());
    return slot >= 0 && reqAmounts[slot] > 0;
}

void RequirementsController::CheckRequirements(IShape* piece, float waitTime) {
    if (!piece || !piece->GetGameObject())
        return;
    const int type = piece->GeneralTypeCode();
    const int slot = SlotOf(type);
    // A scene being torn down has lost its camera first: no flight then.
    platform::Camera* cam = platform::Camera::main();
    if (slot < 0 || !cam)
        return;
    // The position is taken now and passed on by value, together with type and slot, so the
    // routine never touches the piece, which may be gone before the flight begins.
    const Vec3 start = cam->WorldToScreenPoint(piece->GetGameObject()->position());
    StartRoutine(_CheckRequirements(start, type, slot, waitTime));
}

platform::Routine RequirementsController::_CheckRequirements(Vec3 startPoint, int type, int slot,
                                                             float waitTime) {
    // The goal was met before this piece came: no flight, just the tick and another look at the
    // whole list.
    if (reqAmounts[slot] <= 0) {
        Show(At(reqTicks, slot), true);
        if (platform::Text* amountText = At(reqAmountTexts, slot))
            Show(amountText->gameObject(), false);
        IsAllRequirementsDone();
        co_return;
    }
    if (waitTime > 0)
        co_await platform::Seconds(waitTime);

    platform::Resources& resources = platform::GetResources();
    platform::Canvas* sceneCanvas = kit::SceneCanvas(world());
    GameObject* canvas = sceneCanvas ? sceneCanvas->gameObject() : nullptr;
    const Vec3 start{startPoint.x, startPoint.y, 0};
    GameObject* collected = nullptr;
    // The pictures are optional. Without a canvas or a template nothing is shown, but the waits
    // and the count below still run, so the goal can be reached all the same.
    if (canvas && resources.HasTemplate(CollectedToGoalTemplate)) {
        collected = resources.Instantiate(CollectedToGoalTemplate, canvas);
        if (collected) {
            collected->SetPosition(start);
            PlayOnce(collected);
        }
    }
    // Held as a Ref across the wait below, after which the object may no longer exist.
    platform::Ref<GameObject> collectedRef(collected);
    GameObject* flying = nullptr;
    if (canvas && resources.HasTemplate(UIBlockTemplate)) {
        flying = resources.Instantiate(UIBlockTemplate, canvas);
        if (flying) {
            flying->SetPosition(start);
            if (GameObject* image = flying->Find("Image"))
                if (auto* img = image->GetComponent<platform::Image>())
                    img->sprite = GoalSprite(type);
        }
    }
    platform::Ref<GameObject> flyingRef(flying);

    platform::Random& random = world().random();
    const float d = random.Range(Constants::RequirementAnimationMinDuration,
                                 Constants::RequirementAnimationMaxDuration);
    platform::Image* icon = At(reqImages, slot);
    // Without an icon the flight ends where it began.
    const Vec3 goal = icon ? icon->gameObject()->position() : start;
    const Vec3 control = kit::DrawFlightBow(random);
    if (flying) {
        platform::TweenManager& tweens = platform::Tweens();
        tweens.Scale(flying, 0.8f, d).SetEase(Ease::InOutCubic);
        tweens.MoveSpline(flying, platform::Path::Spline({control, start, goal, control}), d)
            .SetEase(Ease::InQuad);
    }
    co_await platform::Seconds(d + waitTime);

    PlaySound(GameSounds::sendReqToPlace, 0);
    // The icon may have moved while the piece flew (a resized canvas): land where it is now.
    icon = At(reqImages, slot);
    if (GameObject* burst = collectedRef.get()) {
        burst->SetPosition(icon ? icon->gameObject()->position() : start);
        if (icon && icon->gameObject()->parent()) {
            burst->SetParent(icon->gameObject()->parent(), true);
            burst->SetAsFirstSibling();
        }
        burst->SetLocalScale({0.7f, 0.7f, 1});
        PlayOnce(burst);
        world().Destroy(burst, 1.5f);
    }
    if (GameObject* f = flyingRef.get())
        world().Destroy(f);

    // Tested again after the wait, because several flights to one goal can overlap. With one piece
    // left and two in the air, the first landing brings the amount to 0 and the second changes
    // nothing.
    if (reqAmounts[slot] > 0) {
        --reqAmounts[slot];
        if (platform::Text* amountText = At(reqAmountTexts, slot))
            amountText->text = std::to_string(reqAmounts[slot]);
        // Reached only on the step from 1 to 0, so the sound of completion plays once for each
        // goal.
        if (reqAmounts[slot] <= 0) {
            PlaySound(GameSounds::reqComplete, 0);
            Show(At(reqTicks, slot), true);
            if (platform::Text* amountText = At(reqAmountTexts, slot))
                Show(amountText->gameObject(), false);
            IsAllRequirementsDone();
        }
    }
}

// Returns the stars earned, 0 to 3. With thresholds of 1000, 2000 and 3000 a score of 2500 gives
// 2, and a score equal to a threshold earns its star.
int RequirementsController::SetScore(int score) {
    if (scoreSlider)
        scoreSlider->SetValue(static_cast<float>(score));
    if (scoreText)
        scoreText->text = std::to_string(score);
    const Vec3* values = StarValues();
    if (!values)
        return 0;
    const float thresholds[3] = {values->x, values->y, values->z};
    int stars = 0;
    for (int i = 0; i < 3; ++i) {
        if (thresholds[i] > static_cast<float>(score))
            continue;
        stars = i + 1;
        GameObject* star = starImages[i].get();
        // A star that is already lit is left alone, so calling this again with a higher score does
        // not restart its animation. No star is switched off here.
        if (star && !star->activeSelf()) {
            star->SetActive(true);
            // Two yoyo loops of 0.5 grow the star and bring it back to its size.
            platform::Tweens()
                .Scale(star, 1.5f, 0.5f)
                .SetEase(Ease::OutCubic)
                .SetLoops(2, platform::LoopType::Yoyo);
        }
    }
    return stars;
}

void RequirementsController::IsAllRequirementsDone() {
    // An empty list passes this test as well, so a call without any goals counts as done.
    if (!std::all_of(reqAmounts.begin(), reqAmounts.end(), [](int a) { return a <= 0; }))
        return;
    PlayLoop* gm = PlayLoop::Instance();
    // Later landings can come here after the win; the state test keeps them from reporting it
    // again.
    if (gm && gm->GameState() != GameState::Success)
        gm->LevelSuccess();
}

void RequirementsController::SetFailScreenRequirements() {
    for (int i = 0; i < static_cast<int>(reqAmounts.size()); ++i) {
        platform::Image* image = At(failScreenGoalImages, i);
        if (!image)
            continue;
        // The amounts are counted down during play, so what is left at the end tells the goals
        // that were reached from those that were missed.
        const bool reached = reqAmounts[i] <= 0;
        Show(image->gameObject()->Find("Tick"), reached);
        Show(image->gameObject()->Find("Cross"), !reached);
    }
}

}  // namespace bonbrio
