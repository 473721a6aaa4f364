// Every picture the game asks for by name must exist as a file of ours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "board/block_catalogue.h"
#include "platform/core/json.h"

namespace fs = std::filesystem;

namespace {

// The build has to define BONBRIO_RESOURCE_DIR as the path of the resource folder; all lookups
// below are relative to it.
const fs::path kResources = BONBRIO_RESOURCE_DIR;

// Names come without an extension, and either format will do. The extension is appended to the
// whole name, so a dot inside a name is kept.
bool HasSprite(const std::string& path) {
    return fs::exists(kResources / (path + ".svg")) || fs::exists(kResources / (path + ".png"));
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the
// rasteriser check then reports as having no <svg> element.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game's SVG rasteriser would draw wrongly or not at all in one picture; empty when
// the picture keeps to what it draws.
std::vector<std::string> RasteriserFaults(const std::string& svg) {
    // Faults are collected, not returned at the first one, so a picture can be mended in one go.
    // Only a missing root ends the check early.
    std::vector<std::string> faults;
    std::smatch m;
    static const std::regex head(R"(<svg\b[^>]*>)");
    if (!std::regex_search(svg, m, head)) {
        faults.push_back("no <svg> element");
        return faults;
    }
    // The root checks look at this tag alone, so a width on some inner shape does not count. The
    // space in front of each attribute keeps stroke-width from passing as width.
    const std::string root = m.str();
    for (const char* attribute : {" width=\"", " height=\"", " viewBox=\""})
        if (root.find(attribute) == std::string::npos)
            faults.push_back(std::string("the root has no") + attribute + "...\"");
    // Words are drawn by the game's font renderer; the rest is not supported.
    for (const char* tag : {"<text", "<use", "<filter", "<clipPath", "<mask", "<image"})
        if (svg.find(tag) != std::string::npos)
            faults.push_back(std::string("uses ") + tag + ">");
    // Gradient coordinates given as bare fractions of the box come out as flat fills.
    static const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
    // The leading white space makes the whole attribute name match, so "r" is not found at the end
    // of a longer name. The raw string needs its own delimiter because the pattern contains a
    // bracket followed by a quote.
    static const std::regex coordinate(R"re(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), gradient);
         it != std::sregex_iterator(); ++it) {
        // A named copy is needed: the inner iterator points into this string and would dangle if
        // it were a temporary.
        const std::string element = it->str();
        // Here the coordinates are in the units of the drawing and not fractions of the box, so
        // bare numbers are right.
        if (element.find("userSpaceOnUse") != std::string::npos)
            continue;
        // Only the last character decides: "100%" passes, while "1" and even "0" are reported. The
        // test for an empty value comes first because back() must not be called on an empty
        // string.
        for (auto c = std::sregex_iterator(element.begin(), element.end(), coordinate);
             c != std::sregex_iterator(); ++c)
            if (const std::string value = (*c)[2]; value.empty() || value.back() != '%')
                faults.push_back("gradient " + (*c)[1].str() + "=\"" + value +
                                 "\" is not in percent");
    }
    // The ids of the whole picture are gathered before any reference is looked up, so a paint may
    // be used ahead of its definition.
    std::set<std::string> ids;
    static const std::regex id(R"re(\sid="([^"]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), id); it != std::sregex_iterator();
         ++it)
        ids.insert((*it)[1]);
    // Finds references written without quotes inside the brackets. Any element's id satisfies
    // them, not only that of a gradient.
    static const std::regex reference(R"(url\(#([^)]+)\))");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), reference);
         it != std::sregex_iterator(); ++it)
        if (!ids.count((*it)[1]))
            faults.push_back("paint url(#" + (*it)[1].str() + ") is not defined");
    return faults;
}

// Lists the names through the same catalogue functions that derive them, so a changed name is
// looked up under its new form. A name listed twice does no harm, as each is checked by itself.
std::vector<std::string> GameSpriteNames() {
    std::vector<std::string> names;
    for (const auto& [code, name] : bonbrio::BuildBlockTypeNames())
        names.push_back(name);
    for (int color = 0; color <= 5; ++color) {
        for (const char* prefix :
             {"Block#", "booster-1-icon#", "booster-2-icon#", "booster-3-icon#", "ColorChanging#"})
            names.push_back(prefix + std::to_string(color));
        // Colour 0 has no wing: its derived name is empty and would stop the test that walks this
        // list.
        if (color > 0)
            names.push_back(bonbrio::WindmillWingSpriteName(color));
    }
    // Runs over the whole code range and keeps the macarons, each with one to four toppings; 0 or
    // 5 toppings would give an empty name.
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
    // More than 115 names are required. Without this bound an empty or badly shortened list would
    // pass the loop below.
    EXPECT_GT(names.size(), 57u + 30u + 28u);
    for (const auto& name : names) {
        // An empty name means the list itself is wrong, so the test stops. A missing picture only
        // counts as a failure, so one run reports them all.
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(HasSprite("Sprites/Blocks/" + name)) << "missing picture: " << name;
    }
}

TEST(SpriteNamesTest, PicturesNamedOutsideTheBlocksExist) {
    // The large icon of the local notifications is the application icon, named "app_icon".
    EXPECT_TRUE(HasSprite("Sprites/UI/app_icon"));
}

TEST(SpriteNamesTest, EveryManifestEntryExists) {
    std::ifstream in(kResources / "Sprites" / "manifest.json");
    ASSERT_TRUE(in) << "the sprite manifest is missing";
    std::stringstream text;
    text << in.rdbuf();
    auto manifest = platform::ParseJson(text.str());
    // Parsing may yield no value, so that is tested before contains() is called. The assert has to
    // end the test here because the loop dereferences the manifest.
    ASSERT_TRUE(manifest && manifest->contains("categories"));
    int count = 0;
    for (const auto& [category, entries] : (*manifest)["categories"].items()) {
        for (const auto& entry : entries) {
            // An entry is either the path itself or an object holding it under "path". An object
            // without that key gives an empty path, which is reported as missing under its
            // category.
            const std::string path =
                entry.is_string() ? entry.get<std::string>() : entry.value("path", std::string());
            EXPECT_TRUE(HasSprite(path)) << category << ": " << path;
            ++count;
        }
    }
    // A manifest with empty categories would otherwise pass without a single lookup.
    EXPECT_GT(count, 0);
}

TEST(SpriteNamesTest, EveryPictureKeepsToWhatTheRasteriserDraws) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / "Sprites")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg")
            continue;
        ++pictures;
        // ADD_FAILURE does not end the test, so one run lists the faults of all the pictures, each
        // with its path inside the resource folder.
        for (const auto& fault : RasteriserFaults(ReadAll(entry.path())))
            ADD_FAILURE() << fs::relative(entry.path(), kResources).string() << ": " << fault;
    }
    EXPECT_GT(pictures, 0);
}

// Tests the checker itself: a picture with no fault must pass, and the same picture with one thing
// changed must not.
TEST(SpriteNamesTest, RasteriserCheckCatchesWhatWouldDrawWrongly) {
    const std::string good =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)svg"
        R"svg(<defs><linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%"/></defs>)svg"
        R"svg(<rect width="8" height="8" fill="url(#a)"/></svg>)svg";
    // This has to hold first. The cases below only ask for some fault, so one already present here
    // would make them all pass for nothing.
    EXPECT_TRUE(RasteriserFaults(good).empty());
    struct Case {
        const char* what;
        std::string from, to;
    };
    const Case cases[] = {
        {"a gradient in fractions", R"(y2="100%")", R"(y2="1")"},
        {"a paint that is not defined", "url(#a)", "url(#b)"},
        {"no view box", R"( viewBox="0 0 8 8")", ""},
        {"text inside", "</svg>", "<text>1</text></svg>"},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        // Each "from" text must occur in the good picture: if find() fails, replace() throws
        // std::out_of_range. For the paint case the id stays "a" while the fill asks for "b", so
        // the reference has no target.
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        EXPECT_FALSE(RasteriserFaults(bad).empty()) << c.what;
    }
}

// A name that cannot exist comes back empty. Toppings outside 1 to 4, a code that is no macaron
// and a colour without a wing are each tried, next to valid neighbours that give full names.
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
