// Every picture the game asks for by name must exist as a file of ours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/block_catalogue.h"
#include "platform/core/json.h"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = BONBRIO_RESOURCE_DIR;

bool HasSprite(const std::string& path) {
    return fs::exists(kResources / (path + ".svg")) || fs::exists(kResources / (path + ".png"));
}

std::vector<std::string> GameSpriteNames() {
    std::vector<std::string> names;
    for (const auto& [code, name] : bonbrio::BuildBlockTypeNames())
        names.push_back(name);
    for (int color = 0; color <= 5; ++color) {
        for (const char* prefix :
             {"Block#", "booster-1-icon#", "booster-2-icon#", "booster-3-icon#", "ColorChanging#"})
            names.push_back(prefix + std::to_string(color));
        if (color > 0)
            names.push_back(bonbrio::WindmillWingSpriteName(color));
    }
    for (int code = 0; code <= bonbrio::kMaxTypeCode; ++code)
        for (int toppings = 1; toppings <= 4; ++toppings)
            if (bonbrio::IsMacaronCode(code))
                names.push_back(bonbrio::MacaronToppingSpriteName(code, toppings));
    names.push_back(bonbrio::kCageLockSpriteName);
    names.push_back(bonbrio::kWrappedCandyBareSpriteName);
    names.push_back(bonbrio::kWindmillNoColorsSpriteName);
    return names;
}

TEST(SpriteNamesTest, EveryBlockPictureTheGameNamesExists) {
    const auto names = GameSpriteNames();
    EXPECT_GT(names.size(), 57u + 30u + 28u);
    for (const auto& name : names) {
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(HasSprite("Sprites/Blocks/" + name)) << "missing picture: " << name;
    }
}

TEST(SpriteNamesTest, EveryManifestEntryExists) {
    std::ifstream in(kResources / "Sprites" / "manifest.json");
    ASSERT_TRUE(in) << "the sprite manifest is missing";
    std::stringstream text;
    text << in.rdbuf();
    auto manifest = platform::ParseJson(text.str());
    ASSERT_TRUE(manifest && manifest->contains("categories"));
    int count = 0;
    for (const auto& [category, entries] : (*manifest)["categories"].items()) {
        for (const auto& entry : entries) {
            const std::string path =
                entry.is_string() ? entry.get<std::string>() : entry.value("path", std::string());
            EXPECT_TRUE(HasSprite(path)) << category << ": " << path;
            ++count;
        }
    }
    EXPECT_GT(count, 0);
}

TEST(SpriteNamesTest, DerivedNamesRefuseWhatDoesNotExist) {
    EXPECT_EQ(bonbrio::MacaronToppingSpriteName(22, 3), "macaroon-yellow-topping-3");
    EXPECT_EQ(bonbrio::MacaronToppingSpriteName(14, 1), "macaroon-colorless-topping-1");
    EXPECT_EQ(bonbrio::MacaronToppingSpriteName(22, 0), "");
    EXPECT_EQ(bonbrio::MacaronToppingSpriteName(22, 5), "");
    EXPECT_EQ(bonbrio::MacaronToppingSpriteName(0, 1), "");
    EXPECT_EQ(bonbrio::WindmillWingSpriteName(0), "") << "yellow has no wing";
    EXPECT_EQ(bonbrio::WindmillWingSpriteName(2), "windmill-wing-red");
}

}  // namespace
