#include "scenes/piece_templates.h"

#include "board/basic_shape.h"
#include "board/block_catalogue.h"
#include "board/constants.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::GameObject;
using platform::KeyCurve;
using platform::Resources;
using platform::Vec2;
using platform::Vec3;
using platform::World;

namespace {

// One cell is 0.5 world units; the pictures carry their own margin.
constexpr float kCell = Constants::CellSize;

// Depths the templates start at: bubbles and cages over the pieces, under the frame (-6).
constexpr float kBubbleZ = -4;
constexpr float kCageZ = -5;

platform::SpriteRenderer* AddSprite(GameObject* o, const std::string& path, Vec2 size) {
    auto* renderer = o->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::GetResources().LoadSprite(path);
    renderer->size = size;
    return renderer;
}

GameObject* SpriteChild(GameObject* parent, const std::string& name, const std::string& path,
                        Vec2 size, Vec3 local = {}, bool active = true) {
    GameObject* o = parent->world().CreateObject(name, parent);
    o->SetLocalPosition(local);
    AddSprite(o, path, size);
    o->SetActive(active);
    return o;
}

// A burst that plays once whenever its object is shown.
void AddBurst(GameObject* o, float duration, float fromScale, float toScale) {
    AnimationClip clip("burst", duration);
    clip.Scale("", {{0, {fromScale, fromScale, 1}},
                    {duration, {toScale, toScale, 1}, KeyCurve::Linear}})
        .Opacity("", {{0, 1}, {duration * 0.4f, 1}, {duration, 0}});
    o->AddComponent<platform::Animator>()->AddState("burst", std::move(clip));
}

GameObject* DieAnim(GameObject* piece, const std::string& path) {
    GameObject* die = SpriteChild(piece, "DieAnim", path, {0.8f, 0.8f}, {}, false);
    AddBurst(die, 0.5f, 0.5f, 1.4f);
    return die;
}

// Sprite, collider and piece component, in that order: fades act on the first colour.
template <class Piece = BasicShape>
Piece* MakePiece(World& w, GameObject* parent, const std::string& name, int code, ShapeType type,
                 const char* tag, bool collider = true) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetTag(tag);
    AddSprite(o, "Sprites/Blocks/" + name, {kCell, kCell});
    if (collider)
        o->AddComponent<platform::BoxCollider2D>()->size = {kCell, kCell};
    auto* piece = o->AddComponent<Piece>();
    piece->type = type;
    piece->generalTypeCode = code;
    return piece;
}

void Register(Resources& r, const std::string& name, Resources::TemplateBuilder builder) {
    r.RegisterTemplate(name, std::move(builder));
}

std::string Indexed(const std::string& base, int index) {
    return base + std::to_string(index);
}

}  // namespace

void RegisterPieceTemplates(Resources& resources) {
    for (int colour = 0; colour < 6; ++colour) {
        const auto type = static_cast<ShapeType>(colour);
        const std::string cube = BlockTypeName(colour);
        Register(resources, cube, [=](World& w, GameObject* parent) {
            BasicShape* piece = MakePiece(w, parent, cube, colour, type, "Block");
            DieAnim(piece->gameObject(), Indexed("Sprites/Effects/pop#", colour));
            return piece->gameObject();
        });
    }

    // The boosters have theirs in booster_effects.cpp.

    for (int toy = 0; toy < 8; ++toy) {
        const int code = 40 + toy;
        const std::string name = BlockTypeName(code);
        Register(resources, name, [=](World& w, GameObject* parent) {
            BasicShape* piece = MakePiece(w, parent, name, code, ShapeType::Toy, "Toy");
            DieAnim(piece->gameObject(), "Sprites/Effects/star-particle");
            return piece->gameObject();
        });
    }

    // Overlays: no collider, so a tap reaches the piece underneath.
    const std::string bubble = BlockTypeName(kBubbleCode);
    Register(resources, bubble, [=](World& w, GameObject* parent) {
        BasicShape* piece =
            MakePiece(w, parent, bubble, kBubbleCode, ShapeType::Bubble, "Overlay", false);
        piece->gameObject()->SetPosition({0, 0, kBubbleZ});
        return piece->gameObject();
    });
    const std::string cage = BlockTypeName(kCageCode);
    Register(resources, cage, [=](World& w, GameObject* parent) {
        BasicShape* piece =
            MakePiece(w, parent, cage, kCageCode, ShapeType::Cage, "Overlay", false);
        GameObject* o = piece->gameObject();
        o->SetPosition({0, 0, kCageZ});
        SpriteChild(o, "Lock", "Sprites/Blocks/cage-lock", {kCell, kCell}, {0, 0, -0.01f});
        DieAnim(o, "Sprites/Effects/ring-burst");
        return o;
    });
}

void RegisterBoardTemplates(Resources& resources) {
    struct Piece {
        const std::string* name;
        const char* sprite;
        Vec2 size;
    };
    const float corner = 0.34f;
    for (Piece p :
         {Piece{&templates::kCellBackground, "cell-background", {kCell, kCell}},
          Piece{&templates::kFrameBottomLeft, "frame-bottom-left", {corner, corner}},
          Piece{&templates::kFrameBottomRight, "frame-bottom-right", {corner, corner}},
          Piece{&templates::kFrameTopLeft, "frame-top-left", {corner, corner}},
          Piece{&templates::kFrameTopRight, "frame-top-right", {corner, corner}},
          Piece{&templates::kFrameConcaveBottomLeft, "frame-concave-bottom-left", {corner, corner}},
          Piece{
              &templates::kFrameConcaveBottomRight, "frame-concave-bottom-right", {corner, corner}},
          Piece{&templates::kFrameConcaveTopLeft, "frame-concave-top-left", {corner, corner}},
          Piece{&templates::kFrameConcaveTopRight, "frame-concave-top-right", {corner, corner}},
          Piece{&templates::kFrameSideHorizontal,
                "frame-side-horizontal",
                {kCell / 2, Constants::FrameWidth}},
          Piece{&templates::kFrameSideVertical,
                "frame-side-vertical",
                {Constants::FrameWidth, kCell / 2}}}) {
        const std::string name = *p.name;
        const std::string path = std::string("Sprites/Board/") + p.sprite;
        const Vec2 size = p.size;
        Register(resources, name, [=](World& w, GameObject* parent) {
            GameObject* o = w.CreateObject(name, parent);
            AddSprite(o, path, size);
            return o;
        });
    }
}

void RegisterEffectTemplates(Resources& resources) {
    // The boosters' effects are in booster_effects.cpp.
    Register(resources, templates::kRemainingMove, [](World& w, GameObject* parent) {
        GameObject* o = platform::CreateUiObject(w, templates::kRemainingMove, parent);
        o->GetComponent<platform::RectTransform>()->SetSizeDelta({90, 90});
        auto* image = o->AddComponent<platform::Image>();
        image->sprite = platform::GetResources().LoadSprite("Sprites/Effects/star-particle");
        image->raycastTarget = false;
        return o;
    });
    Register(resources, templates::kUIBlock, [](World& w, GameObject* parent) {
        GameObject* o = platform::CreateUiObject(w, templates::kUIBlock, parent);
        o->GetComponent<platform::RectTransform>()->SetSizeDelta({100, 100});
        GameObject* child = platform::CreateUiObject(w, "Image", o);
        child->GetComponent<platform::RectTransform>()->SetSizeDelta({100, 100});
        child->AddComponent<platform::Image>()->raycastTarget = false;
        return o;
    });
    Register(resources, templates::kCollectedToGoal, [](World& w, GameObject* parent) {
        GameObject* o = platform::CreateUiObject(w, templates::kCollectedToGoal, parent);
        o->GetComponent<platform::RectTransform>()->SetSizeDelta({170, 170});
        // The glow is a child, so the swell animates it while the scale set on the object
        // (smaller where it lands on a goal icon) still applies.
        GameObject* glow = platform::CreateUiObject(w, "Glow", o);
        glow->GetComponent<platform::RectTransform>()->SetSizeDelta({170, 170});
        auto* image = glow->AddComponent<platform::Image>();
        image->sprite = platform::GetResources().LoadSprite("Sprites/Effects/soft-glow");
        image->raycastTarget = false;
        AnimationClip clip("animation", 0.6f);
        clip.Scale("Glow", {{0, {0.4f, 0.4f, 1}}, {0.6f, {1.4f, 1.4f, 1}}})
            .Opacity("Glow", {{0, 1}, {0.6f, 0}});
        o->AddComponent<platform::AnimationPlayer>()->AddClip(std::move(clip));
        return o;
    });
}

}  // namespace bonbrio::scenes
