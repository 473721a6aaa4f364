#include "scenes/booster_effects.h"

#include <utility>
#include <vector>

#include "board/block_catalogue.h"
#include "board/constants.h"
#include "boosters/booster.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "scenes/kit/palette.h"
#include "scenes/kit/sprites.h"
#include "scenes/kit/widgets.h"
#include "scenes/piece_templates.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::FloatKey;
using platform::GameObject;
using platform::KeyCurve;
using platform::Resources;
using platform::Vec2;
using platform::VectorKey;
using platform::World;

using kit::Uniform;

namespace {

constexpr float kCell = Constants::CellSize;
// A rocket step reaches one cell further every 0.05 s: the heads fly one cell per step.
constexpr float kSweepSpeed = kCell / 0.05f;
constexpr float kLaunch = 0.5f;      // a single rocket's first step
constexpr float kSweepReach = 5.5f;  // past the edge of the widest view

const char* const kColourNames[] = {"Yellow", "Blue", "Red", "Green", "Purple", "Orange"};
// Effects that start out of sight; their animation shows them.
constexpr platform::Color kUnseen = platform::Color::White().WithAlpha(0);

// ---- Booster pieces ----------------------------------------------------------------------

// The glow of a booster that touches another one: golden rays and a warm halo behind the
// piece that breathe, bright enough to show through the gaps between the pieces.
GameObject* Glow(GameObject* piece) {
    GameObject* glow = kit::SpriteChild(piece, "Glow", "Sprites/Effects/booster-glow",
                                        {1.05f, 1.05f}, {.local = {0, 0, 0.5f}});
    kit::SpriteChild(glow, "Halo", "Sprites/Effects/soft-glow", {0.7f, 0.7f},
                     {.local = {0, 0, -0.01f}, .color = kit::kGold});
    AnimationClip pulse("pulse", 1.2f, true);
    pulse
        .Scale("", {{0, Uniform(0.88f), KeyCurve::Smooth},
                    {0.6f, Uniform(1.08f), KeyCurve::Smooth},
                    {1.2f, Uniform(0.88f)}})
        .Opacity("", {{0, 0.8f, KeyCurve::Smooth}, {0.6f, 1, KeyCurve::Smooth}, {1.2f, 0.8f}})
        .Opacity("Halo",
                 {{0, 0.6f, KeyCurve::Smooth}, {0.6f, 0.95f, KeyCurve::Smooth}, {1.2f, 0.6f}});
    kit::PlayWhenShown(glow, std::move(pulse));
    glow->SetActive(false);
    return glow;
}

// The piece's own "Start" animation, fired when it goes off; until then it rests.
void StartAnimation(GameObject* piece, AnimationClip start) {
    auto* animator = piece->AddComponent<platform::Animator>();
    animator->AddState("Idle", AnimationClip("Idle", 1, true));
    animator->AddState("Start", std::move(start));
    animator->AddAnyStateTransition("Start", "Start", 0);
}

// The bomb's explosion child, shown by the bomb when it fires (the piece's own picture goes
// transparent then): the bottle shakes and swells while the fuse fizzes, and blows at 0.9 s so
// that the blast is at its full size when the square around it bursts at 1.0 s.
GameObject* BombExplosion(GameObject* piece) {
    GameObject* o = piece->world().CreateObject("Explosion", piece);
    o->SetLocalPosition({0, 0, -0.5f});
    kit::SpriteChild(o, "Fizz", "Sprites/Effects/soft-glow", {0.8f, 0.8f},
                     {.local = {0, 0, 0.02f}});
    kit::SpriteChild(o, "Bottle", "Sprites/Blocks/Bomb", {kCell, kCell});
    kit::SpriteChild(o, "Blast", "Sprites/Effects/explosion", {1.8f, 1.8f},
                     {.local = {0, 0, -0.02f}});
    kit::SpriteChild(o, "Ring", "Sprites/Effects/ring-burst", {1.9f, 1.9f},
                     {.local = {0, 0, -0.03f}});

    std::vector<FloatKey> shake{{0, 0}};
    for (int i = 1; i <= 9; ++i) {
        const float amplitude = 4.0f + 1.5f * static_cast<float>(i);
        shake.push_back({0.1f * static_cast<float>(i) - 0.05f, i % 2 ? amplitude : -amplitude,
                         KeyCurve::Smooth});
    }
    shake.push_back({0.9f, 0});
    AnimationClip blast("blast", 1.6f);
    blast.Rotation("Bottle", std::move(shake))
        .Scale("Bottle",
               {{0, Uniform(1), KeyCurve::Smooth}, {0.85f, Uniform(1.25f)}, {0.95f, Uniform(1.6f)}})
        .Opacity("Bottle", {{0, 1}, {0.88f, 1}, {0.96f, 0}})
        .Scale("Fizz", {{0, Uniform(0.3f), KeyCurve::Smooth}, {0.9f, Uniform(1.4f)}})
        .Opacity("Fizz", {{0, 0.3f}, {0.9f, 1}, {1.0f, 0}})
        .Scale("Blast", {{0, Uniform(0.2f)},
                         {0.88f, Uniform(0.2f)},
                         {1.1f, Uniform(1.0f), KeyCurve::Smooth},
                         {1.5f, Uniform(1.15f)}})
        .Opacity("Blast", {{0, 0}, {0.87f, 0}, {0.9f, 1}, {1.2f, 1}, {1.55f, 0}})
        .Scale("Ring", {{0, Uniform(0.3f)}, {0.92f, Uniform(0.3f)}, {1.35f, Uniform(1.3f)}})
        .Opacity("Ring", {{0, 0}, {0.92f, 0}, {0.95f, 1}, {1.4f, 0}});
    kit::PlayWhenShown(o, std::move(blast));
    o->SetActive(false);
    return o;
}

// Sprite, collider and piece component, in that order (fades act on the first colour); the
// glow is the first child, which a booster destroyed without firing drops first.
Booster* MakeBooster(World& w, GameObject* parent, const std::string& name, int code,
                     ShapeType type, BoosterType kind) {
    GameObject* o = w.CreateObject(name, parent);
    o->SetTag("Booster");
    kit::AddSprite(o, "Sprites/Blocks/" + name, {kCell, kCell});
    o->AddComponent<platform::BoxCollider2D>()->size = {kCell, kCell};
    auto* b = o->AddComponent<Booster>();
    b->type = type;
    b->generalTypeCode = code;
    b->isBooster = true;
    b->boostType = kind;
    b->multiBoosterEffect = Glow(o);
    return b;
}

void RegisterBoosterPieces(Resources& resources) {
    for (BoosterType kind : {BoosterType::HorizontalRocket, BoosterType::VerticalRocket}) {
        const int code =
            kind == BoosterType::HorizontalRocket ? kHorizontalRocketCode : kVerticalRocketCode;
        const std::string name = BlockTypeName(code);
        resources.RegisterTemplate(name, [=](World& w, GameObject* parent) {
            // Rockets and bombs carry the first colour: a colour clearer combined with one of
            // them converts that colour when the rocket or bomb is the booster tapped.
            Booster* b = MakeBooster(w, parent, name, code, ShapeType::Yellow, kind);
            AnimationClip start("Start", Constants::BlockDestroyDuration);
            start.Scale("", {{0, Uniform(1)}, {Constants::BlockDestroyDuration, Uniform(1.4f)}});
            StartAnimation(b->gameObject(), std::move(start));
            return b->gameObject();
        });
    }

    const std::string bomb = BlockTypeName(kBombCode);
    resources.RegisterTemplate(bomb, [=](World& w, GameObject* parent) {
        // No animator: firing hides the bottle and shows the explosion child instead.
        Booster* b = MakeBooster(w, parent, bomb, kBombCode, ShapeType::Yellow, BoosterType::Bomb);
        BombExplosion(b->gameObject());
        return b->gameObject();
    });

    for (int colour = 0; colour < 6; ++colour) {
        const int code = 31 + colour;
        const std::string name = BlockTypeName(code);
        const auto type = static_cast<ShapeType>(colour);
        resources.RegisterTemplate(name, [=](World& w, GameObject* parent) {
            Booster* b = MakeBooster(w, parent, name, code, type, BoosterType::DestroyAType);
            // Winds up under its swirl until the arrows leave.
            const float wind = Constants::DestroyATypeAnimation1Duration;
            AnimationClip start("Start", wind);
            start.Rotation("", {{0, 0}, {wind, -720}})
                .Scale("", {{0, Uniform(1), KeyCurve::Smooth},
                            {wind * 0.5f, Uniform(1.3f), KeyCurve::Smooth},
                            {wind, Uniform(0.8f)}});
            StartAnimation(b->gameObject(), std::move(start));
            return b->gameObject();
        });
    }
}

// ---- Rocket sweeps -------------------------------------------------------------------------

struct SweepLook {
    std::string name;
    const char* trail;
    Vec2 trailSize;   // world units
    float headSize;   // world units
    float flashSize;  // world units
    float launch;     // seconds before the heads leave the cell
};

// Two heads with their trails, flying out both ways from the rocket's cell (right and left;
// the vertical rocket turns the whole effect by 90 degrees, so they fly up and down).
void RegisterSweep(Resources& resources, const SweepLook& look) {
    resources.RegisterTemplate(look.name, [look](World& w, GameObject* parent) {
        GameObject* o = w.CreateObject(look.name, parent);
        kit::SpriteChild(o, "Flash", "Sprites/Effects/soft-glow", {look.flashSize, look.flashSize},
                         {.local = {0, 0, 0.05f}, .color = kUnseen});
        // The rocket itself stays in view, trembling, until it splits into the two heads.
        if (look.launch > 0)
            kit::SpriteChild(o, "Body", "Sprites/Blocks/HorizontalRocket", {kCell, kCell},
                             {.local = {0, 0, 0.02f}});
        const float behind = look.trailSize.x / 2 - look.headSize * 0.3f;
        for (int side : {1, -1}) {
            GameObject* head = w.CreateObject(side > 0 ? "Right" : "Left", o);
            GameObject* trail =
                kit::SpriteChild(head, "Trail", look.trail, look.trailSize,
                                 {.local = {-behind * static_cast<float>(side), 0, 0.01f}});
            trail->GetComponent<platform::SpriteRenderer>()->flipX = side < 0;
            kit::SpriteChild(head, "Head", "Sprites/Effects/sparkle",
                             {look.headSize, look.headSize});
        }

        const float launch = look.launch;
        const float gone = launch + kSweepReach / kSweepSpeed;  // heads off the view
        AnimationClip clip("sweep", gone + 0.3f);
        for (int side : {1, -1}) {
            const std::string head = side > 0 ? "Right" : "Left";
            const float s = static_cast<float>(side);
            // Before the launch the two heads part a little over the cell, charging.
            std::vector<VectorKey> path{{0, {0.02f * s, 0, 0}, KeyCurve::Smooth}};
            if (launch > 0)
                path.push_back({launch, {0.18f * s, 0, 0}});
            path.push_back({gone, {(0.18f + kSweepReach) * s, 0, 0}});
            std::vector<VectorKey> size{{0, Uniform(launch > 0 ? 0.6f : 1.0f)}};
            if (launch > 0)
                size.push_back({launch, Uniform(1.0f)});
            size.push_back({launch + 0.08f, Uniform(1.3f)});
            clip.Position(head, std::move(path))
                .Rotation(head + "/Head", {{0, 0}, {gone, 540 * s}})
                .Scale(head + "/Head", std::move(size))
                .Opacity(head + "/Head", {{0, 1}, {gone - 0.1f, 1}, {gone, 0}})
                .Opacity(head + "/Trail", {{0, 0},
                                           {launch, 0},
                                           {launch + 0.06f, 1},
                                           {launch + 0.45f, 1},
                                           {launch + 0.65f, 0}});
        }
        if (launch > 0) {
            std::vector<FloatKey> tremble{{0, 0}};
            for (int i = 1; i * 0.05f < launch; ++i)
                tremble.push_back({0.05f * static_cast<float>(i), i % 2 ? 6.0f : -6.0f});
            tremble.push_back({launch, 0});
            clip.Rotation("Body", std::move(tremble))
                .Scale("Body", {{0, Uniform(1), KeyCurve::Smooth}, {launch, Uniform(1.2f)}})
                .Opacity("Body", {{0, 1}, {launch - 0.05f, 1}, {launch + 0.02f, 0}});
        }
        clip.Scale("Flash", {{0, Uniform(0.4f), KeyCurve::Smooth},
                             {launch, Uniform(1.0f)},
                             {launch + 0.25f, Uniform(1.6f)}})
            .Opacity("Flash", {{0, 0.7f}, {launch, 1}, {launch + 0.25f, 0}});
        kit::PlayWhenShown(o, std::move(clip));
        return o;
    });
}

// ---- Colour clearer ------------------------------------------------------------------------

// The swirl over a colour clearer that winds up, one animation per colour; it bursts as the
// arrows leave at the end.
void RegisterDestroyATypeStart(Resources& resources) {
    resources.RegisterTemplate(templates::kDestroyATypeStart, [](World& w, GameObject* parent) {
        GameObject* o = w.CreateObject(templates::kDestroyATypeStart, parent);
        kit::AddSprite(o, "Sprites/Effects/swirl#0", {1.5f, 1.5f});
        kit::SpriteChild(o, "Glow", "Sprites/Effects/soft-glow", {1.9f, 1.9f},
                         {.local = {0, 0, 0.05f}, .color = kUnseen});
        kit::SpriteChild(o, "Ring", "Sprites/Effects/ring-burst", {1.6f, 1.6f},
                         {.local = {0, 0, -0.05f}, .color = kUnseen});

        const float end = Constants::DestroyATypeAnimation1Duration;
        auto* player = o->AddComponent<platform::AnimationPlayer>();
        for (int c = 0; c < 6; ++c) {
            AnimationClip clip(kColourNames[c], end);
            clip.Sprites("", {{0, kit::Indexed("Sprites/Effects/swirl#", c)}})
                .Rotation("", {{0, 0}, {end, -540}})
                .Scale("", {{0, Uniform(0.3f), KeyCurve::Smooth},
                            {0.55f, Uniform(1.15f), KeyCurve::Smooth},
                            {0.85f, Uniform(1.0f)},
                            {end, Uniform(1.3f)}})
                .Opacity("", {{0, 1}, {0.9f, 1}, {end, 0}})
                .Scale("Glow", {{0, Uniform(0.4f), KeyCurve::Smooth}, {0.8f, Uniform(1.2f)}})
                .Opacity("Glow", {{0, 0.5f}, {0.8f, 0.9f}, {end, 0}})
                .Scale("Ring", {{0, Uniform(0.4f)}, {0.8f, Uniform(0.4f)}, {end, Uniform(1.6f)}})
                .Opacity("Ring", {{0, 0}, {0.8f, 0}, {0.85f, 1}, {end, 0.2f}});
            player->AddClip(std::move(clip));
        }
        return o;
    });

    // The arrows start transparent; the firing shows them when they leave.
    for (int c = 0; c < 6; ++c) {
        const std::string name = kit::Indexed(templates::kDestroyArrowPrefix, c);
        resources.RegisterTemplate(name, [=](World& w, GameObject* parent) {
            GameObject* o = w.CreateObject(name, parent);
            kit::AddSprite(o, kit::Indexed("Sprites/Effects/destroy-arrow#", c), {0.34f, 0.68f})
                ->color.a = 0;
            return o;
        });
    }
}

// ---- Combinations --------------------------------------------------------------------------

// Two colour clearers: a spinning candy ball at the tapped cell and a square of light whose
// sides run outwards with the clearing, one ring of cells per 0.1 s from 0.5 s on.
void RegisterDodecahedron(Resources& resources) {
    resources.RegisterTemplate(templates::kDodecahedron, [](World& w, GameObject* parent) {
        GameObject* o = w.CreateObject(templates::kDodecahedron, parent);
        kit::SpriteChild(o, "Glow", "Sprites/Effects/soft-glow", {1.8f, 1.8f},
                         {.local = {0, 0, 0.05f}});
        kit::SpriteChild(o, "Core", "Sprites/Effects/rainbow-ball", {0.95f, 0.95f});
        struct Side {
            const char* name;
            Vec2 direction;
        };
        const Side sides[] = {
            {"Top", {0, 1}}, {"Bottom", {0, -1}}, {"Left", {-1, 0}}, {"Right", {1, 0}}};
        for (const Side& side : sides) {
            GameObject* band =
                kit::SpriteChild(o, side.name, "Sprites/Effects/rocket-trail", {1.0f, 0.34f},
                                 {.local = {0, 0, -0.02f}, .color = kUnseen});
            if (side.direction.x != 0)
                band->SetLocalRotation(90);
        }

        // Half the square's side: ring c's cells lie c cells from the centre.
        const float firstRing = 0.5f;
        const float lastRing = firstRing + 0.1f * 7;  // ring 8
        const float fade = lastRing + 0.15f;
        struct Front {
            float time;
            float half;
        };
        const Front fronts[] = {{0.2f, 0.05f},
                                {firstRing, kCell},
                                {lastRing, 8 * kCell},
                                {fade, 8 * kCell + 0.15f * kSweepSpeed / 2}};

        AnimationClip clip("grow", Constants::DodecahedronAnimationDuration);
        for (const Side& side : sides) {
            std::vector<VectorKey> position, length;
            for (const Front& f : fronts) {
                position.push_back(
                    {f.time, {side.direction.x * f.half, side.direction.y * f.half, -0.02f}});
                length.push_back({f.time, {2 * f.half + kCell, 1, 1}});
            }
            clip.Position(side.name, std::move(position))
                .Scale(side.name, std::move(length))
                .Opacity(side.name, {{0, 0}, {0.2f, 0}, {0.3f, 1}, {lastRing, 1}, {fade, 0}});
        }
        clip.Scale("Core", {{0, Uniform(0.2f), KeyCurve::Smooth},
                            {0.45f, Uniform(1.15f), KeyCurve::Smooth},
                            {0.6f, Uniform(1.0f)},
                            {lastRing, Uniform(1.0f)},
                            {lastRing + 0.4f, Uniform(0.2f)}})
            .Rotation("Core", {{0, 0}, {Constants::DodecahedronAnimationDuration, 900}})
            .Opacity("Core", {{0, 1}, {lastRing + 0.2f, 1}, {lastRing + 0.4f, 0}})
            .Scale("Glow", {{0, Uniform(0.3f), KeyCurve::Smooth}, {0.5f, Uniform(1.3f)}})
            .Opacity("Glow", {{0, 0.9f}, {lastRing, 0.9f}, {lastRing + 0.4f, 0}});
        kit::PlayWhenShown(o, std::move(clip));
        return o;
    });
}

// Two or more bombs: one large blast over the 5 x 5 square, full when the square bursts at
// 0.3 s.
void RegisterBigBombBlast(Resources& resources) {
    resources.RegisterTemplate(templates::kBigBombBlast, [](World& w, GameObject* parent) {
        GameObject* o = w.CreateObject(templates::kBigBombBlast, parent);
        kit::SpriteChild(o, "Flash", "Sprites/Effects/soft-glow", {2.2f, 2.2f},
                         {.local = {0, 0, 0.02f}});
        kit::SpriteChild(o, "Blast", "Sprites/Effects/explosion", {3.0f, 3.0f});
        kit::SpriteChild(o, "Ring", "Sprites/Effects/ring-burst", {3.2f, 3.2f},
                         {.local = {0, 0, -0.02f}});
        const float burst = Constants::BlockDestroyDuration;
        AnimationClip clip("blast", Constants::BombAnimationDuration);
        clip.Scale("Flash", {{0, Uniform(0.3f), KeyCurve::Smooth}, {burst, Uniform(1.5f)}})
            .Opacity("Flash", {{0, 1}, {burst, 1}, {0.6f, 0}})
            .Scale("Blast", {{0, Uniform(0.15f)},
                             {burst, Uniform(1.0f), KeyCurve::Smooth},
                             {0.8f, Uniform(1.12f)}})
            .Opacity("Blast", {{0, 1}, {0.6f, 1}, {1.0f, 0}})
            .Scale("Ring", {{0, Uniform(0.3f)}, {burst, Uniform(0.3f)}, {0.8f, Uniform(1.25f)}})
            .Opacity("Ring", {{0, 0}, {burst - 0.02f, 0}, {burst, 1}, {0.85f, 0}});
        kit::PlayWhenShown(o, std::move(clip));
        return o;
    });
}

// The spark from the tapped booster to a converted cube, on the canvas.
void RegisterElectricShort(Resources& resources) {
    resources.RegisterTemplate(templates::kElectricShort, [](World&, GameObject* parent) {
        return kit::UiImage(parent, templates::kElectricShort, "Sprites/Effects/lightning", {0, 0},
                            {96, 192})
            ->gameObject();
    });
}

}  // namespace

void RegisterBoosterTemplates(Resources& resources) {
    RegisterBoosterPieces(resources);
    RegisterSweep(resources, {templates::kRocketSweep,
                              "Sprites/Effects/rocket-trail",
                              {2.6f, 0.42f},
                              0.42f,
                              0.9f,
                              kLaunch});
    // The big rockets sweep three rows (or columns) at once and leave at once.
    RegisterSweep(resources, {templates::kRocketSweepBig,
                              "Sprites/Effects/rocket-trail-big",
                              {3.4f, 1.5f},
                              0.8f,
                              1.8f,
                              0});
    RegisterDestroyATypeStart(resources);
    RegisterDodecahedron(resources);
    RegisterBigBombBlast(resources);
    RegisterElectricShort(resources);
}

}  // namespace bonbrio::scenes
