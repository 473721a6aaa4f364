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

using namespace platform;

namespace bonbrio {

namespace {

// The camera shows 10.8 x 19.2 world units: one unit is 100 canvas units.
constexpr float kOrthoSize = 9.6f;

GameObject* WorldSprite(World& w, const std::string& name, const std::string& path, Vec3 at,
                        float height) {
    SpriteHandle sprite = GetResources().LoadSprite(path);
    if (!sprite)
        return nullptr;
    GameObject* o = w.CreateObject(name);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    const Vec2 natural = sprite->worldSize();
    r->size = natural.y > 0 ? Vec2{natural.x * height / natural.y, height} : Vec2{height, height};
    return o;
}

Text* Label(World& w, GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
            Vec2 size, float fontSize, bool bold = false) {
    GameObject* o = CreateUiObject(w, name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSize(size);
    rt->SetAnchoredPosition(at);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

Image* Picture(World& w, GameObject* parent, const std::string& name, const std::string& path,
               Vec2 at, Vec2 size, Color fallback) {
    GameObject* o = CreateUiObject(w, name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSize(size);
    rt->SetAnchoredPosition(at);
    auto* img = o->AddComponent<Image>();
    img->sprite = GetResources().LoadSprite(path);
    if (!img->sprite)
        img->color = fallback;  // a plain rectangle keeps the layout readable
    return img;
}

void BuildWorld(World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kOrthoSize;
    camera->backgroundColor = Color::Hex(0x2b1540);

    if (GameObject* bg = WorldSprite(w, "Background", "Sprites/UI/game-background", {0, 0, 50},
                                     2 * kOrthoSize)) {
        bg->GetComponent<SpriteRenderer>()->size = {2 * kOrthoSize * 9 / 16, 2 * kOrthoSize};
    }

    TweenManager& tw = Tweens();
    // A star that breathes (ping-pong with overshoot) while it turns.
    if (GameObject* star = WorldSprite(w, "Star", "Sprites/Sandbox/Star", {-3.1f, 5.2f, 0}, 1.9f)) {
        star->AddComponent<CircleCollider2D>()->radius = 0.9f;
        tw.Scale(star, 1.3f, 0.8f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        tw.Rotate(star, 360, 6).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    }
    // A lollipop swinging on its stick.
    if (GameObject* lolly =
            WorldSprite(w, "Lollipop", "Sprites/Sandbox/Lollipop", {3.1f, 5.0f, 0}, 2.6f)) {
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
        const float x = -4.5f + 1.8f * static_cast<float>(i);
        const std::string path = "Sprites/Blocks/Block#" + std::to_string(i);
        if (GameObject* cube = WorldSprite(w, lanes[i].name, path, {x, 0.9f, 0}, 1.1f)) {
            Tweens().MoveY(cube, 2.4f, 1.2f).SetEase(lanes[i].ease).SetLoops(-1, LoopType::Yoyo);
        }
        Text* t = Label(w, canvas, std::string("Ease ") + lanes[i].name, lanes[i].name,
                        {x * 100, 14}, {176, 40}, 26, true);
        t->color = Color::Hex(0x5a1f6e);
    }
}

const char* const kFlavours[] = {
    "Strawberry", "Blueberry", "Lemon",     "Mint",      "Caramel",    "Cherry", "Grape",
    "Orange",     "Cola",      "Bubblegum", "Raspberry", "Watermelon", "Toffee", "Liquorice",
    "Peach",      "Apple",     "Coconut",   "Vanilla",   "Cinnamon",   "Mango",
};

void BuildScrollView(World& w, GameObject* canvas) {
    const Vec2 viewSize{900, 540};
    Image* frame = Picture(w, canvas, "ScrollFrame", "Sprites/UI/panel", {0, -600}, {960, 620},
                           Color::Hex(0xf7e6ff));
    frame->raycastTarget = false;

    GameObject* view = CreateUiObject(w, "ScrollView", canvas);
    auto* viewRect = view->GetComponent<RectTransform>();
    viewRect->SetSize(viewSize);
    viewRect->SetAnchoredPosition({0, -610});
    auto* hit = view->AddComponent<Image>();  // catches drags between the items
    hit->color = Color(1, 1, 1, 0);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();

    GameObject* content = CreateUiObject(w, "Content", view);
    auto* contentRect = content->GetComponent<RectTransform>();
    const int count = static_cast<int>(std::size(kFlavours));
    const float itemH = 130, gap = 14;
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, static_cast<float>(count) * (itemH + gap) + gap});
    contentRect->SetAnchoredPosition({0, 0});
    scroll->content = contentRect;
    scroll->viewport = viewRect;

    for (int i = 0; i < count; ++i) {
        GameObject* item = CreateUiObject(w, "Item " + std::to_string(i + 1), content);
        auto* rt = item->GetComponent<RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSize({820, itemH});
        rt->SetAnchoredPosition({0, -gap - static_cast<float>(i) * (itemH + gap)});
        auto* img = item->AddComponent<Image>();
        img->sprite = GetResources().LoadSprite("Sprites/UI/card");
        if (!img->sprite)
            img->color = i % 2 ? Color::Hex(0x7b4bc4) : Color::Hex(0x9a63d9);
        Text* t = Label(w, item, "Label", std::to_string(i + 1) + ". " + kFlavours[i], {0, 0},
                        {760, itemH}, 46, true);
        t->alignment = TextAlign::Left;
        t->color = Color::White();
    }
}

void BuildSandbox(World& w) {
    BuildWorld(w);

    GameObject* canvasObject = w.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;
    auto* controller = canvasObject->AddComponent<SandboxController>();
    controller->star = w.Find("Star");

    Text* title = Label(w, canvasObject, "Title", "Bonbrio", {0, 830}, {1000, 150}, 120, true);
    title->color = Color::Hex(0xfff2a8);
    auto* outline = title->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::Hex(0x8a2467);
    outline->effectDistance = {5, -5};
    Text* sub = Label(w, canvasObject, "Subtitle", "Engine sandbox", {0, 720}, {1000, 70}, 46);
    sub->color = Color::Hex(0x5a1f6e);

    BuildEasingRow(w, canvasObject);

    // The button: counts presses, changes its label and colour, and gives a little bounce.
    Image* face = Picture(w, canvasObject, "PressButton", "Sprites/UI/button-pink", {0, -130},
                          {540, 200}, Color::Hex(0xff4f9a));
    auto* button = face->gameObject()->AddComponent<Button>();
    button->SetHandler("ButtonPress", [controller] { controller->ButtonPress(); });
    Text* label = Label(w, face->gameObject(), "Label", "Press me", {0, 6}, {500, 160}, 46, true);
    label->wrap = false;
    label->color = Color::White();
    label->gameObject()->AddComponent<Outline>()->effectColor = Color(0.35f, 0.05f, 0.2f, 0.6f);
    controller->buttonLabel = label;
    controller->buttonImage = face;

    Text* status = Label(w, canvasObject, "Status", "", {0, -268}, {1000, 60}, 34, true);
    status->color = Color::Hex(0x5a1f6e);
    controller->status = status;

    BuildScrollView(w, canvasObject);

    Text* help = Label(w, canvasObject, "Help",
                       "Tap the button or the star, drag the list, Esc is the back key", {0, -925},
                       {1020, 60}, 30);
    help->color = Color(1, 1, 1, 0.8f);
}

}  // namespace

void RegisterSandboxScene(World& world) {
    world.scenes().Register(kSandboxScene, BuildSandbox);
}

void SandboxController::ButtonPress() {
    static const char* const kFaces[] = {"button-green", "button-blue", "button-orange",
                                         "button-purple", "button-pink"};
    ++presses;
    if (buttonLabel)
        buttonLabel->text =
            "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times");
    if (Image* img = buttonImage.get()) {
        const std::string path = std::string("Sprites/UI/") + kFaces[(presses - 1) % 5];
        if (SpriteHandle s = GetResources().LoadSprite(path))
            img->sprite = s;
        GameObject* o = img->gameObject();
        Tweens().KillTweensOf(o, true);
        Tweens().Scale(o, 1.12f, 0.09f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    }
    ShowStatus();
}

void SandboxController::Start() {
    ShowStatus();
}

void SandboxController::Update() {
    const Input& in = world().input();
    if (in.BackPressed()) {
        ++backs;
        ShowStatus();
    }
    if (in.GetMouseButtonDown() && !IsPointerOverUI(world()))
        if (Camera* cam = Camera::main(world())) {
            const Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
            auto hit = Physics2D::RaycastPoint(world(), p.xy());
            if (hit && hit.gameObject == star.get()) {
                ++starTaps;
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
