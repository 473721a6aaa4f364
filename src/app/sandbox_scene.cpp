/*
 * Builds one demo screen in two layers, world sprites that tween forever and a canvas of texts, a
 * button and a scrolling list, then reacts to input on it. The world comes first, because the
 * controller on the canvas looks up the star by name. After that the controller holds the shared
 * state: its three counters and references to the label, button picture, status line and star.
 * Presses arrive through the button's callback, while the back key and star taps are polled each
 * frame. All of them end by rewriting the same status line.
 */
#include "sandbox_scene.h"

#include <array>
#include <string>

#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui.h"
#include "scenes/kit/canvas.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"

using namespace platform;

namespace bonbrio {

namespace {

// The camera shows 10.8 x 19.2 world units: one unit is 100 canvas units.
constexpr float kOrthoSize = 9.6f;
constexpr Color kPlum = Color::Hex(0x5a1f6e);

// Makes a world object showing the picture at the given height, with the width following the
// picture's own shape: a natural size of 2 x 1 asked for at height 1.9 becomes 3.8 x 1.9. Returns
// null when the picture is missing, so callers test the result before adding tweens or colliders.
GameObject* WorldSprite(World& w, const std::string& name, const std::string& path, Vec3 at,
                        float height) {
    SpriteHandle sprite = GetResources().LoadSprite(path);
    // Tested before the object is created, so a missing picture leaves no empty object in the
    // world.
    if (sprite->missing)
        return nullptr;
    GameObject* o = w.CreateObject(name);
    o->SetLocalPosition(at);
    const Vec2 natural = sprite->worldSize();
    // A picture without height would divide by zero; it gets a square of the asked height instead.
    kit::AddSprite(
        o, path,
        natural.y > 0 ? Vec2{natural.x * height / natural.y, height} : Vec2{height, height});
    return o;
}

// The sandbox's lettering: plain, each in its own colour.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
            Vec2 size, float fontSize, Color color, bool bold = false) {
    return kit::UiText(parent, name, text, at, size,
                       {.fontSize = fontSize, .color = color, .bold = bold, .outlined = false});
}

// A picture that takes the pointer, or a plain rectangle where it is missing, which keeps the
// layout readable.
Image* Picture(GameObject* parent, const std::string& name, const std::string& path, Vec2 at,
               Vec2 size, Color fallback, kit::Anchor anchor = {}) {
    Image* img = kit::UiImage(parent, name, path, at, size, anchor, true);
    if (!img->sprite || img->sprite->missing) {
        img->sprite = nullptr;
        img->color = fallback;
    }
    return img;
}

// Depth comes from z: the camera stands at -10, the background far behind at 50, the sprites at 0
// and the candy at -1, nearer than the rest. Every tween here loops without end (-1), so none
// needs restarting from the controller.
void BuildWorld(World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kOrthoSize;
    camera->backgroundColor = Color::Hex(0x2b1540);

    if (GameObject* bg = WorldSprite(w, "Background", "Sprites/UI/game-background", {0, 0, 50},
                                     2 * kOrthoSize)) {
        // WorldSprite kept the picture's proportions; this forces the exact view size, 2 x 9.6 x 9
        // / 16 = 10.8 by 19.2, so no edge stays bare whatever the picture's shape.
        bg->GetComponent<SpriteRenderer>()->size = {2 * kOrthoSize * 9 / 16, 2 * kOrthoSize};
    }

    TweenManager& tw = Tweens();
    // A star that breathes (ping-pong with overshoot) while it turns.
    if (GameObject* star = WorldSprite(w, "Star", "Sprites/Sandbox/Star", {-3.1f, 5.2f, 0}, 1.9f)) {
        // The controller finds taps with a physics query, so without a collider the star would not
        // react. The radius is a little under half of the star's 1.9 height.
        star->AddComponent<CircleCollider2D>()->radius = 0.9f;
        tw.Scale(star, 1.3f, 0.8f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        // Restart rather than Yoyo: a full turn ends where it began, so the jump back to 0 cannot
        // be seen and the star keeps turning the same way.
        tw.Rotate(star, 360, 6).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    }
    // A lollipop swinging on its stick.
    if (GameObject* lolly =
            WorldSprite(w, "Lollipop", "Sprites/Sandbox/Lollipop", {3.1f, 5.0f, 0}, 2.6f)) {
        // The swing starts at one extreme, so the ping-pong to 18 passes evenly through upright.
        lolly->SetLocalRotation(-18);
        tw.Rotate(lolly, 18, 0.9f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    }
    // A heart beating and fading a little.
    if (GameObject* heart = WorldSprite(w, "Heart", "Sprites/Sandbox/Heart", {0, 5.6f, 0}, 1.5f)) {
        tw.Scale(heart, 1.2f, 0.35f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        tw.Fade(heart, 0.6f, 0.7f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    }
    // A candy gliding from side to side, in front of the others.
    if (GameObject* candy =
            WorldSprite(w, "Candy", "Sprites/Sandbox/Candy", {-3.4f, 3.3f, -1}, 1.1f)) {
        tw.MoveX(candy, 3.4f, 1.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
}

// Six cubes bouncing between the same two heights, each with its own easing.
void BuildEasingRow(World& w, GameObject* canvas) {
    struct Lane {
        Ease ease;
        const char* name;
    };
    const std::array<Lane, 6> lanes{{{Ease::Linear, "Linear"},
                                     {Ease::InOutQuad, "InOutQuad"},
                                     {Ease::OutCubic, "OutCubic"},
                                     {Ease::OutBack, "OutBack"},
                                     {Ease::OutElastic, "OutElastic"},
                                     {Ease::OutBounce, "OutBounce"}}};
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        // Lanes stand 1.8 units apart and centred: -4.5, -2.7, and so on up to 4.5 for the sixth.
        const float x = -4.5f + 1.8f * static_cast<float>(i);
        const std::string path = "Sprites/Blocks/Block#" + std::to_string(i);
        if (GameObject* cube = WorldSprite(w, lanes[i].name, path, {x, 0.9f, 0}, 1.1f)) {
            Tweens().MoveY(cube, 2.4f, 1.2f).SetEase(lanes[i].ease).SetLoops(-1, LoopType::Yoyo);
        }
        // The label is made even where the cube's picture is missing. World x becomes canvas x by
        // the factor 100, so the lane at -4.5 has its label at -450, under its cube.
        Label(canvas, std::string("Ease ") + lanes[i].name, lanes[i].name, {x * 100, 14}, {176, 40},
              26, kPlum, true);
    }
}

const char* const kFlavours[] = {
    "Strawberry", "Blueberry", "Lemon",     "Mint",      "Caramel",    "Cherry", "Grape",
    "Orange",     "Cola",      "Bubblegum", "Raspberry", "Watermelon", "Toffee", "Liquorice",
    "Peach",      "Apple",     "Coconut",   "Vanilla",   "Cinnamon",   "Mango",
};

// Nests three layers: a frame that is only decoration, a clear masked view that takes drags, and a
// tall content object that the ScrollRect moves behind the mask. Content and items share a top
// pivot, so their positions count downwards from the top edge.
void BuildScrollView(GameObject* canvas) {
    Picture(canvas, "ScrollFrame", "Sprites/UI/panel", {0, -600}, {960, 620}, Color::Hex(0xf7e6ff))
        ->raycastTarget = false;

    // The view's clear image catches drags between the items.
    Image* hit = kit::UiImage(canvas, "ScrollView", "", {0, -610}, {900, 540}, {}, true);
    // Zero alpha hides the image, yet it stays a raycast target, which a drag starting in a gap
    // needs.
    hit->color = Color(1, 1, 1, 0);
    GameObject* view = hit->gameObject();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();

    // The list hangs from the top of the view.
    const int count = static_cast<int>(std::size(kFlavours));
    const float itemH = 130, gap = 14;
    const kit::Anchor top = kit::Anchor::Point(0.5f, 1);
    // The height holds every item plus a gap above, between and below: 20 x (130 + 14) + 14 =
    // 2894, against a view of 540. The width is 0 because the anchors span the view from side to
    // side, so this is an amount added to the view's width.
    GameObject* content =
        kit::UiObject(view, "Content", {0, 0}, {0, static_cast<float>(count) * (itemH + gap) + gap},
                      {{0, 1}, {1, 1}});
    auto* contentRect = content->GetComponent<RectTransform>();
    // With the pivot on the top edge, position 0 puts the start of the list at the top of the
    // view; a centred pivot would show it shifted by half its height.
    contentRect->SetPivot({0.5f, 1});
    scroll->content = contentRect;
    scroll->viewport = hit->rectTransform();

    // Item tops lie at -14, -158 and so on, each 144 lower. The twentieth starts at -2750 and ends
    // at -2880, which leaves the last gap of 14 inside the content.
    for (int i = 0; i < count; ++i) {
        Image* item = Picture(content, "Item " + std::to_string(i + 1), "Sprites/UI/card",
                              {0, -gap - static_cast<float>(i) * (itemH + gap)}, {820, itemH},
                              i % 2 ? Color::Hex(0x7b4bc4) : Color::Hex(0x9a63d9), top);
        item->rectTransform()->SetPivot({0.5f, 1});
        Label(item->gameObject(), "Label", std::to_string(i + 1) + ". " + kFlavours[i], {0, 0},
              {760, itemH}, 46, Color::White(), true)
            ->alignment = TextAlign::Left;
    }
}

// The order matters: the star must exist before the lookup by name, and the controller before the
// button whose callback captures it. That callback holds a plain pointer, which relies on the
// controller sitting on the canvas that carries the button.
void BuildSandbox(World& w) {
    BuildWorld(w);

    GameObject* canvasObject = kit::CreateSceneCanvas(w)->gameObject();
    auto* controller = canvasObject->AddComponent<SandboxController>();
    controller->star = w.Find("Star");

    Text* title = Label(canvasObject, "Title", "Bonbrio", {0, 830}, {1000, 150}, 120,
                        Color::Hex(0xfff2a8), true);
    auto* outline = title->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::Hex(0x8a2467);
    outline->effectDistance = {5, -5};
    Label(canvasObject, "Subtitle", "Engine sandbox", {0, 720}, {1000, 70}, 46, kPlum);

    BuildEasingRow(w, canvasObject);

    // The button: counts presses, changes its label and colour, and gives a little bounce.
    Button* button = kit::UiButton(canvasObject, "ButtonPress", "Sprites/UI/button-pink", {0, -130},
                                   {540, 200}, [controller] { controller->ButtonPress(); });
    GameObject* face = button->gameObject();
    auto* faceImage = face->GetComponent<Image>();
    // The same fallback as in Picture, repeated because UiButton makes the image itself. The
    // button stays visible and can still be pressed.
    if (!faceImage->sprite || faceImage->sprite->missing) {
        faceImage->sprite = nullptr;
        faceImage->color = Color::Hex(0xff4f9a);
    }
    Text* label = Label(face, "Label", "Press me", {0, 6}, {500, 160}, 46, Color::White(), true);
    // The text grows with the count, as in "Pressed 100 times", and has to stay on one line.
    label->wrap = false;
    label->gameObject()->AddComponent<Outline>()->effectColor = Color(0.35f, 0.05f, 0.2f, 0.6f);
    controller->buttonLabel = label;
    controller->buttonImage = faceImage;

    controller->status = Label(canvasObject, "Status", "", {0, -268}, {1000, 60}, 34, kPlum, true);

    BuildScrollView(canvasObject);

    Label(canvasObject, "Help", "Tap the button or the star, drag the list, Esc is the back key",
          {0, -925}, {1020, 60}, 30, Color(1, 1, 1, 0.8f));
}

}  // namespace

// Hands over the builder itself; nothing of the scene is created by this call.
void RegisterSandboxScene(World& world) {
    world.scenes().Register(kSandboxScene, BuildSandbox);
}

// Counts first and derives everything else from the new count, so label, picture and status line
// agree. The label and the picture are each skipped if their reference is empty.
void SandboxController::ButtonPress() {
    static const char* const kFaces[] = {"button-green", "button-blue", "button-orange",
                                         "button-purple", "button-pink"};
    ++presses;
    if (buttonLabel)
        buttonLabel->text =
            "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times");
    if (Image* img = buttonImage.get()) {
        // The count is already raised, so the first press takes index 0 (green), the fifth index 4
        // (pink) and the sixth green again.
        const std::string path = std::string("Sprites/UI/") + kFaces[(presses - 1) % 5];
        // A missing picture leaves the former face in place.
        if (SpriteHandle s = GetResources().LoadSprite(path); !s->missing)
            img->sprite = s;
        GameObject* o = img->gameObject();
        // Ends a bounce still running before starting the next; otherwise quick presses would have
        // several tweens writing the same scale.
        Tweens().KillTweensOf(o, true);
        // Two ping-pong loops make one bounce: up to 1.12 and back, 0.09 seconds each way.
        Tweens().Scale(o, 1.12f, 0.09f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    }
    ShowStatus();
}

// The status text is created empty, so this puts the zero counts on screen before any input.
void SandboxController::Start() {
    ShowStatus();
}

void SandboxController::Update() {
    const Input& in = world().input();
    if (in.BackPressed()) {
        ++backs;
        ShowStatus();
    }
    // A press on the button or the list belongs to the canvas and must not also reach the star
    // behind it.
    if (in.GetMouseButtonDown() && !IsPointerOverUI(world()))
        if (Camera* cam = Camera::main(world())) {
            const Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
            auto hit = Physics2D::RaycastPoint(world(), p.xy());
            // Compared by identity, so another collider under the pointer would not count as a
            // star tap.
            if (hit && hit.gameObject == star.get()) {
                ++starTaps;
                // Jumps to pink at once and fades back to white, the tint that leaves the
                // picture's own colours unchanged.
                if (auto* r = star->GetComponent<SpriteRenderer>()) {
                    r->color = Color::Hex(0xff7ac8);
                    Tweens().Color(r, Color::White(), 0.6f).SetEase(Ease::OutQuad);
                }
                ShowStatus();
            }
        }
}

void SandboxController::ShowStatus() {
    if (!status)
        return;
    std::string s = "Button " + std::to_string(presses) + "  ·  Star " + std::to_string(starTaps) +
                    "  ·  Back key " + std::to_string(backs);
    status->text = s;
}

}  // namespace bonbrio
