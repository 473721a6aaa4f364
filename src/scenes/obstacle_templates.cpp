/*
 * Registers one builder for each obstacle or special block under the catalogue name of its numeric
 * code. When a builder runs with a world and a parent, it makes the object through MakePiece, adds
 * the children and layers the piece's component refers to, hangs a hidden death picture on it with
 * DieAnim and returns the object. Builders share no state: each lambda keeps its own copies of the
 * names, codes and flags it needs. RegisterObstacleTemplates is the one way in, and it loops over
 * six colours for the families that come in colours.
 */
#include "scenes/obstacle_templates.h"

#include <string>

#include "board/basic_shape.h"
#include "board/block_catalogue.h"
#include "board/constants.h"
#include "obstacles/color_changing_block.h"
#include "obstacles/layer_opacity.h"
#include "obstacles/macaron.h"
#include "obstacles/surprise_box.h"
#include "obstacles/windmill.h"
#include "obstacles/wrapped_candy.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "scenes/kit/sprites.h"
#include "scenes/piece_templates.h"

namespace bonbrio::scenes {

using platform::AnimationClip;
using platform::GameObject;
using platform::Resources;
using platform::SpriteRenderer;
using platform::Vec2;
using platform::Vec3;
using platform::World;

namespace {

// One cell is 0.5 world units; layers share the frame of the piece they cover.
constexpr float kCell = Constants::CellSize;
// Sizes the picture and the collider alike, so the area a tap hits is the cell the picture fills.
const Vec2 kCellSize{kCell, kCell};
// Layers lie just in front of their piece, the death picture in front of everything.
constexpr float kLayerZ = -0.01f;
constexpr Vec3 kLayer{0, 0, kLayerZ};

std::string Block(const std::string& name) {
    return "Sprites/Blocks/" + name;
}

// Picture first (fades act on the first colour), then the collider a tap finds, then the
// piece. An empty picture path leaves the piece's own picture blank (its layers draw it).
template <class Piece>
Piece* MakePiece(World& w, GameObject* parent, const std::string& name, int code, ShapeType type,
                 const std::string& picture) {
    GameObject* o = w.CreateObject(name, parent);
    // This is a default tag. RegisterColorChanging replaces it once the piece is back in its
    // hands.
    o->SetTag("Obstacle");
    kit::AddSprite(o, picture, kCellSize);
    o->AddComponent<platform::BoxCollider2D>()->size = kCellSize;
    auto* piece = o->AddComponent<Piece>();
    // Several codes can share one type: the praline and the bomb blocks 8 to 13 all carry
    // ChocolatePraline. The code below is what still tells them apart.
    piece->type = type;
    piece->generalTypeCode = code;
    return piece;
}

// Returns the new component so that a caller can assign its renderer list in one statement. Call
// it once the child sprites exist, because the list is filled from their renderers.
LayerOpacity* Layers(GameObject* piece) {
    return piece->AddComponent<LayerOpacity>();
}

void Register(Resources& r, const std::string& name, Resources::TemplateBuilder builder) {
    r.RegisterTemplate(name, std::move(builder));
}

void RegisterPlain(Resources& r, int code, ShapeType type, const std::string& burst) {
    const std::string name = BlockTypeName(code);
    // The builder can run after this function has returned, so it captures by value. For the
    // reference parameter burst that copies the string itself, not the reference.
    Register(r, name, [=](World& w, GameObject* parent) {
        auto* piece = MakePiece<BasicShape>(w, parent, name, code, type, Block(name));
        DieAnim(piece->gameObject(), burst);
        return piece->gameObject();
    });
}

void RegisterMacaron(Resources& r, int code) {
    const std::string name = BlockTypeName(code);
    const bool colored = code != kMacaronColorlessCode;
    // Codes 22 to 27 become colours 0 to 5, so code 25 is colour 3. The 0 of the colourless
    // macaron is only a filler: both uses of the colour below are guarded by the colored flag.
    const int colour = colored ? code - 22 : 0;
    Register(r, name, [=](World& w, GameObject* parent) {
        // Both branches leave their piece in this base pointer, so the topping set-up after them
        // is written once. The coloured branch keeps its own pointer just long enough to set
        // macaronType.
        Macaron* macaron = nullptr;
        if (colored) {
            auto* c = MakePiece<MacaronColored>(w, parent, name, code, ShapeType::MacaronColored,
                                                Block(name));
            c->macaronType = static_cast<MacaronColoredType>(colour);
            macaron = c;
        } else {
            macaron =
                MakePiece<Macaron>(w, parent, name, code, ShapeType::MacaronColorless, Block(name));
        }
        GameObject* o = macaron->gameObject();
        // The count runs from 1 but the array from 0: the picture for three toppings comes from
        // MacaronToppingSpriteName(code, 3) and lands in slot 2.
        for (int toppings = 1; toppings <= 4; ++toppings)
            macaron->toppingSprites[toppings - 1] = platform::GetResources().LoadSprite(
                Block(MacaronToppingSpriteName(code, toppings)));
        GameObject* layer =
            kit::SpriteChild(o, "Topping", "", kCellSize, {.local = kLayer, .active = false});
        macaron->toppingSR = layer->GetComponent<SpriteRenderer>();
        // Copies slot 0, the one-topping picture, so the loop that loads the sprites has to come
        // first. The layer itself stays inactive until something shows it.
        macaron->toppingSR->sprite = macaron->toppingSprites[0];
        Layers(o)->layers = {macaron->toppingSR};
        DieAnim(o,
                colored ? kit::Indexed("Sprites/Effects/pop#", colour) : "Sprites/Effects/crumbs");
        return o;
    });
}

void RegisterWindmill(Resources& r) {
    const std::string name = BlockTypeName(kWindmillCode);
    Register(r, name, [=](World& w, GameObject* parent) {
        auto* windmill = MakePiece<Windmill>(w, parent, name, kWindmillCode, ShapeType::Windmill,
                                             Block(kWindmillNoColorsSpriteName));
        GameObject* o = windmill->gameObject();
        // Wing order: blue, green, orange, purple, red (colour indexes 1, 3, 5, 4, 2).
        constexpr int kWingColours[5] = {1, 3, 5, 4, 2};
        std::vector<platform::Ref<SpriteRenderer>> layers;
        // A wing's index is its place in the wing order, not its colour. At i = 2 the colour index
        // is 5, the depth is -0.03, and the wing is stored in wings[2]; code that looks for a
        // colour has to go through the same order.
        for (int i = 0; i < 5; ++i) {
            const std::string wingName = WindmillWingSpriteName(kWingColours[i]);
            GameObject* wing =
                kit::SpriteChild(o, wingName, Block(wingName), kCellSize,
                                 {.local = kLayer * static_cast<float>(i + 1), .active = false});
            windmill->wings[i] = wing;
            layers.emplace_back(wing->GetComponent<SpriteRenderer>());
        }
        // The renderers stand in the same order as windmill->wings, since the loop fills both
        // together.
        Layers(o)->layers = std::move(layers);
        // The burst is 1.0 units across, two cells wide, where DieAnim's default is 0.8.
        DieAnim(o, "Sprites/Effects/sparkle", 1.0f);
        return o;
    });
}

void RegisterSurpriseBox(Resources& r, int colour) {
    // The six boxes take codes 16 to 21; colour 3 gives code 19. The same colour number is cast to
    // SurpriseBoxType, so that enum has to keep the colour order.
    const int code = 16 + colour;
    const std::string name = BlockTypeName(code);
    Register(r, name, [=](World& w, GameObject* parent) {
        auto* box =
            MakePiece<SurpriseBox>(w, parent, name, code, ShapeType::SurpriseBox, Block(name));
        box->surpriseBoxType = static_cast<SurpriseBoxType>(colour);
        DieAnim(box->gameObject(), "Sprites/Effects/confetti", 1.0f);
        return box->gameObject();
    });
}

void RegisterColorChanging(Resources& r, int colour) {
    const int code = 50 + colour;
    const std::string name = BlockTypeName(code);
    Register(r, name, [=](World& w, GameObject* parent) {
        // The type is the plain colour, the same value a cube of that colour gets, while the code
        // from 50 to 55 marks the block as colour-changing. Colour 2 therefore gives type 2 and
        // code 52.
        auto* block = MakePiece<ColorChangingBlock>(w, parent, name, code,
                                                    static_cast<ShapeType>(colour), Block(name));
        GameObject* o = block->gameObject();
        // Colour-changing cubes group like cubes, and a tap on one is a tap on a block.
        o->SetTag("Block");
        // Kept invisible by zero alpha and not by deactivating it, so its player can run the clip
        // at once and the shine appears only as the clip raises the opacity.
        GameObject* shine =
            kit::SpriteChild(o, "Shine", "Sprites/Effects/shine", kCellSize,
                             {.local = kLayer, .color = platform::Color::White().WithAlpha(0)});
        // A gleam that sweeps across the cube as it takes its new colour.
        AnimationClip clip("animation", 0.6f);
        // Each position key sets all three coordinates, so kLayerZ is repeated in both. With 0
        // there, the clip would pull the shine back level with the cube. Opacity peaks at 0.9
        // half-way through the sweep and is 0 at both ends, so the shine neither pops in nor stays
        // behind.
        clip.Opacity("", {{0, 0}, {0.3f, 0.9f}, {0.6f, 0}})
            .Position("", {{0, {-0.15f, 0, kLayerZ}}, {0.6f, {0.15f, 0, kLayerZ}}});
        auto* player = shine->AddComponent<platform::AnimationPlayer>();
        player->AddClip(std::move(clip));
        block->shineSkeletonAnimation = player;
        DieAnim(o, kit::Indexed("Sprites/Effects/pop#", colour));
        return o;
    });
}

void RegisterWrappedCandy(Resources& r) {
    const std::string name = BlockTypeName(kWrappedCandyCode);
    Register(r, name, [=](World& w, GameObject* parent) {
        // The piece's own picture stays blank: the wrapper and the bare candy are its looks.
        auto* candy = MakePiece<WrappedCandy>(w, parent, name, kWrappedCandyCode,
                                              ShapeType::WrappedCandy, "");
        GameObject* o = candy->gameObject();
        GameObject* wrap = kit::SpriteChild(o, "Wrap", Block(name), kCellSize, {.local = kLayer});
        // Both looks lie at the same depth and place, so only one should be active at a time. The
        // wrapper starts shown and the bare candy hidden.
        GameObject* bare = kit::SpriteChild(o, "Candy", Block(kWrappedCandyBareSpriteName),
                                            kCellSize, {.local = kLayer, .active = false});
        candy->wrap = wrap;
        candy->candy = bare;
        // The hidden candy is listed next to the wrapper, so the layer list does not have to
        // change when the looks are swapped.
        Layers(o)->layers = {wrap->GetComponent<SpriteRenderer>(),
                             bare->GetComponent<SpriteRenderer>()};
        DieAnim(o, "Sprites/Effects/star-particle");
        return o;
    });
}

}  // namespace

void RegisterObstacleTemplates(Resources& resources) {
    RegisterPlain(resources, kCottonCandyCode, ShapeType::CottonCandy,
                  "Sprites/Effects/cotton-puff");
    RegisterPlain(resources, kChocolatePralineCode, ShapeType::ChocolatePraline,
                  "Sprites/Effects/crumbs");
    RegisterPlain(resources, kCrackerCode, ShapeType::Cracker, "Sprites/Effects/crumbs");
    // Each pass registers one colour of four families, with codes 8 to 13, 16 to 21, 22 to 27 and
    // 50 to 55. Names come from codes, so the ranges must not meet: the last box, 16 + 5 = 21,
    // ends just below the first macaron at 22.
    for (int colour = 0; colour < 6; ++colour) {
        // Bomb blocks follow the praline's rules: they fall, never group, shrug off strikes
        // and break at a direct hit.
        RegisterPlain(resources, 8 + colour, ShapeType::ChocolatePraline,
                      kit::Indexed("Sprites/Effects/pop#", colour));
        RegisterSurpriseBox(resources, colour);
        RegisterMacaron(resources, 22 + colour);
        RegisterColorChanging(resources, colour);
    }
    // Goes through the same function as the coloured macarons; the code alone makes it take the
    // colourless branch.
    RegisterMacaron(resources, kMacaronColorlessCode);
    RegisterWindmill(resources);
    RegisterWrappedCandy(resources);
}

}  // namespace bonbrio::scenes
