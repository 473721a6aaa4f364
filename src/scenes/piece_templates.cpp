/*
 * Registers the builders for cubes, toys and overlays, for the board's background and frame, and
 * for the effects drawn on a canvas. Pieces come from a shared MakePiece, board parts are bare
 * sprites, and the canvas effects are made by the kit's UI helpers. The three public Register
 * functions do not depend on each other, as none reads what another has registered. DieAnim also
 * serves the obstacle builders, which call it on the finished piece.
 */
#include "scenes/piece_templates.h"

#include "board/basic_shape.h"
#include "board/block_catalogue.h"
#include "board/constants.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::GameObject;
using platform::KeyCurve;
using platform::Resources;
using platform::Vec2;
using platform::World;

namespace {

// One cell is 0.5 world units; the pictures carry their own margin.
constexpr float kCell = Constants::CellSize;

// Depths the templates start at: bubbles and cages over the pieces, under the frame (-6).
constexpr float kBubbleZ = -4;
// One step nearer the viewer than the bubble, so a cage covers a bubble on the same cell.
constexpr float kCageZ = -5;

// Sprite, collider and piece component, in that order: fades act on the first colour.
template <class Piece = BasicShape>
Piece* MakePiece(World& w, GameObject* parent, const std::string& name, int code, ShapeType type,
                 const char* tag, bool collider = true) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetTag(tag);
    kit::AddSprite(o, "Sprites/Blocks/" + name, {kCell, kCell});
    if (collider)
        o->AddComponent<platform::BoxCollider2D>()->size = {kCell, kCell};
    auto* piece = o->AddComponent<Piece>();
    // For cubes the type and the code are the same number, 0 to 5. The eight toys all have the
    // type Toy, so only the code tells one toy from another.
    piece->type = type;
    piece->generalTypeCode = code;
    return piece;
}

void Register(Resources& r, const std::string& name, Resources::TemplateBuilder builder) {
    r.RegisterTemplate(name, std::move(builder));
}

}  // namespace

// Adds an inactive child to the piece and gives it a clip that starts when the child is shown.
// Nothing plays while the piece is alive, and activating the child is enough to start the burst.
// The returned child lets a caller adjust it further.
GameObject* DieAnim(GameObject* piece, const std::string& picture, float size) {
    GameObject* die = kit::SpriteChild(piece, "DieAnim", picture, {size, size}, {.active = false});
    constexpr float kDuration = 0.5f;
    AnimationClip clip("burst", kDuration);
    // The picture grows from half scale to 1.4 over 0.5 s. It stays fully opaque until 0.2 s,
    // which is 0.4 of the duration, and then fades to 0, so the growth is well under way before it
    // begins to vanish.
    clip.Scale("", {{0, {0.5f, 0.5f, 1}}, {kDuration, {1.4f, 1.4f, 1}, KeyCurve::Linear}})
        .Opacity("", {{0, 1}, {kDuration * 0.4f, 1}, {kDuration, 0}});
    kit::PlayWhenShown(die, std::move(clip));
    return die;
}

void RegisterPieceTemplates(Resources& resources) {
    // For cubes one number does everything: colour 4 is catalogue code 4, ShapeType value 4 and
    // the index of the pop picture. The first six values of ShapeType must therefore keep the
    // colour order.
    for (int colour = 0; colour < 6; ++colour) {
        const auto type = static_cast<ShapeType>(colour);
        const std::string cube = BlockTypeName(colour);
        // The loop variable changes and the name string dies with each pass, so the builder holds
        // copies of both.
        Register(resources, cube, [=](World& w, GameObject* parent) {
            BasicShape* piece = MakePiece(w, parent, cube, colour, type, "Block");
            DieAnim(piece->gameObject(), kit::Indexed("Sprites/Effects/pop#", colour));
            return piece->gameObject();
        });
    }

    // The boosters have theirs in booster_effects.cpp.

    for (int toy = 0; toy < 8; ++toy) {
        // Toys take codes 40 to 47, which ends below the colour-changing cubes that start at 50.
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
        // Only the depth matters here: it lifts the bubble over the pieces, while x and y are
        // plain zeros.
        piece->gameObject()->SetPosition({0, 0, kBubbleZ});
        return piece->gameObject();
    });
    const std::string cage = BlockTypeName(kCageCode);
    Register(resources, cage, [=](World& w, GameObject* parent) {
        BasicShape* piece =
            MakePiece(w, parent, cage, kCageCode, ShapeType::Cage, "Overlay", false);
        GameObject* o = piece->gameObject();
        o->SetPosition({0, 0, kCageZ});
        // The lock is a child at -0.01, which puts it at about -5.01: in front of the cage's bars
        // and still behind the frame at -6.
        kit::SpriteChild(o, "Lock", "Sprites/Blocks/cage-lock", {kCell, kCell},
                         {.local = {0, 0, -0.01f}});
        DieAnim(o, "Sprites/Effects/ring-burst");
        return o;
    });
}

void RegisterBoardTemplates(Resources& resources) {
    // A row of the table below. The name is a pointer to one of the namespace-level constants,
    // which outlive the loop, so the row copies no string.
    struct Piece {
        const std::string* name;
        const char* sprite;
        // Corners are square. The side pieces are half a cell long, 0.25 units, and FrameWidth
        // thick, with the two numbers swapped between the horizontal and the vertical one.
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
        // The row lasts only for this pass, so the name, path and size are copied out of it for
        // the lambda to capture.
        const std::string name = *p.name;
        const std::string path = std::string("Sprites/Board/") + p.sprite;
        const Vec2 size = p.size;
        // Background and frame get a sprite and nothing else. Without a collider they cannot catch
        // a tap meant for a piece, and without a BasicShape they are not pieces.
        Register(resources, name, [=](World& w, GameObject* parent) {
            GameObject* o = w.CreateObject(name, parent);
            kit::AddSprite(o, path, size);
            return o;
        });
    }
}

// These builders ignore the world argument, because the kit makes each object from its parent.
// They capture nothing either, since the names are namespace-level constants.
void RegisterEffectTemplates(Resources& resources) {
    // The boosters' effects are in booster_effects.cpp.
    Register(resources, templates::kRemainingMove, [](World&, GameObject* parent) {
        return kit::UiImage(parent, templates::kRemainingMove, "Sprites/Effects/star-particle",
                            {0, 0}, {90, 90})
            ->gameObject();
    });
    Register(resources, templates::kUIBlock, [](World&, GameObject* parent) {
        GameObject* o = kit::UiObject(parent, templates::kUIBlock, {0, 0}, {100, 100});
        kit::UiImage(o, "Image", "", {0, 0}, {100, 100});
        return o;
    });
    Register(resources, templates::kCollectedToGoal, [](World&, GameObject* parent) {
        GameObject* o = kit::UiObject(parent, templates::kCollectedToGoal, {0, 0}, {170, 170});
        // The glow is a child, so the swell animates it while the scale set on the object
        // (smaller where it lands on a goal icon) still applies.
        kit::UiImage(o, "Glow", "Sprites/Effects/soft-glow", {0, 0}, {170, 170});
        // The tracks find their target by the child's name, so renaming "Glow" means changing both
        // strings here too. The glow swells from 0.4 to 1.4 in 0.6 s and fades all the way, so it
        // is invisible when the clip ends.
        AnimationClip clip("animation", 0.6f);
        clip.Scale("Glow", {{0, {0.4f, 0.4f, 1}}, {0.6f, {1.4f, 1.4f, 1}}})
            .Opacity("Glow", {{0, 1}, {0.6f, 0}});
        // The player sits on the outer object, and the clip's path to "Glow" starts from there.
        o->AddComponent<platform::AnimationPlayer>()->AddClip(std::move(clip));
        return o;
    });
}

}  // namespace bonbrio::scenes
