/*
 * Checks how resource names become files, texts, sprites and object trees. The fixture makes two
 * root folders in a temporary directory, and its tests write files there before asking for them by
 * a path relative to the roots. The size readers are tested on bytes held in memory and on the
 * shipped pictures. The template tests use the shared GetResources object with a current world,
 * since builders add objects to the world they are given.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/image_size.h"
#include "support/bad_files.h"
#include "support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    // The order of these members matters: the root paths are made from dir and res is made from
    // both paths, and members are initialized in the order they are declared. The root folders do
    // not exist yet when res gets them; Write creates them.
    TempDir dir;
    std::string shipped = dir.File("shipped");
    std::string mod = dir.File("mod");
    Resources res{{shipped, mod}};

    void Write(const std::string& root, const std::string& rel, const std::string& text) {
        const fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next load. Binary mode keeps the bytes as given.
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, TextResolvesRootsInOrderThenJsonTxtAndAsGiven) {
    Write(shipped, "Levels/Level1.txt", "shipped txt");
    Write(mod, "Levels/Level1.json", "mod json");
    Write(shipped, "Levels/Level2.json", "shipped json");
    Write(shipped, "Levels/Level2.txt", "shipped txt 2");
    // Level2 exists in three forms within one root, which shows the order there: .json, then .txt,
    // then the bare name.
    Write(shipped, "Levels/Level2", "shipped bare");
    Write(mod, "Levels/Level3.json", "mod only");
    Write(shipped, "notes.txt", "as given");
    Write(shipped, "Levels/Level4", "bare only");
    // A folder that bears the wanted file name must not end the search; the lookup has to go on to
    // the next root.
    fs::create_directories(fs::path(shipped) / "Levels/Level5.json");  // a folder, not a file
    Write(mod, "Levels/Level5.json", "mod file behind a folder");

    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {"Levels/Level1", "shipped txt"},  // the first root wins over a better extension later
        {"Levels/Level2", "shipped json"},
        {"Levels/Level3", "mod only"},
        {"notes.txt", "as given"},
        {"Levels/Level4", "bare only"},
        {"Levels/Level5", "mod file behind a folder"},
        {"Levels/./Level3", "mod only"},
        {"Levels/Level6", std::nullopt},
        {"Levels", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(res.LoadText(c.path), c.text);
    }
    // Here the caller gives the extensions, and their order decides: .txt comes first, so it beats
    // the .json that LoadText picks for the same name.
    EXPECT_EQ(res.ResolveFile("Levels/Level2", {".txt", ".json"}),
              (fs::path(shipped) / "Levels/Level2.txt").string());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootsAreRefused) {
    // Lies one level above both roots, so a path that climbed out would find a real file and
    // return "outside". Without it the refusals could not be told from plain misses.
    Write(dir.path().string(), "secret.json", "outside");
    Write(shipped, "Levels/secret.json", "inside");
    // The link's own path looks harmless, so checking the text of a path is not enough; where it
    // leads counts too. The write before this one has already created the folder that the link
    // goes into.
    fs::create_symlink(dir.File("secret.json"), fs::path(shipped) / "linked.json");
    // The entry with a NUL gives its length, 15, because the string would otherwise end at the NUL
    // and become "Levels/secret", which is a valid name.
    const std::vector<std::string> bad = {
        "../secret",
        "Levels/../../secret",
        "..",
        "Levels/..",
        dir.File("secret"),  // absolute
        "/etc/passwd",
        "Levels\\..\\..\\secret",
        std::string("Levels/secret\0x", 15),
        "Levels/secret\n",
        "",
        "linked",  // a link inside the root to a file outside it
    };
    for (const auto& path : bad) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the count below belongs to that path alone. It is read
        // before LoadSprite runs, which keeps any lines of that call out of it.
        LogCapture log;
        EXPECT_EQ(res.LoadText(path), std::nullopt);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(res.LoadSprite(path)->missing) << "no file behind it is shown";
    }
    EXPECT_EQ(res.LoadText("Levels/secret"), "inside");
    EXPECT_EQ(res.LoadText("Levels/..secret"), std::nullopt) << "a name that merely starts "
                                                                "with dots is a plain name";
}

// A level text's file is read as every outside file is: what is no regular file of at most
// 1 MiB is one log line naming it and the fault, and no text (a folder is no text at all and is
// passed over). Text faults (a NUL, nesting, not JSON) are the level reader's to find: the
// bytes come back as they are.
TEST_F(ResourcesTest, LevelTextsThatAreNoFileAreRefusedUnread) {
    const std::string valid = R"({"number": 1})";
    const std::string file = (fs::path(shipped) / "Levels/Level1.json").string();
    fs::create_directories(fs::path(file).parent_path());
    for (const BadFile& bad : BadFiles(valid)) {
        SCOPED_TRACE(bad.name);
        // The previous round may have left a folder or a link under this name, so whatever is
        // there goes before the next bad file is made. The same resource path must give a new
        // result every round, so a text may not be remembered from an earlier load.
        fs::remove_all(file);
        bad.Make(file);
        LogCapture log;
        const auto text = res.LoadText("Levels/Level1");
        // The limit is inclusive: 1 << 20 is 1048576 bytes, and a text of exactly that size still
        // comes back unchanged. A larger one falls through to the refusal checks below.
        if (bad.kind == BadFile::Kind::Text && bad.text.size() <= (1u << 20)) {
            EXPECT_EQ(text, bad.text);
            continue;
        }
        // Leaves before the log is looked at, because a folder is passed over like a missing file
        // and need not name a fault.
        if (bad.kind == BadFile::Kind::Folder) {
            EXPECT_EQ(text, std::nullopt);
            continue;
        }
        EXPECT_EQ(text, std::nullopt);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Levels/Level1")) << log.lines()[0];
        // A link out of the folders is refused for that before it is looked at.
        EXPECT_TRUE(log.Contains(bad.kind == BadFile::Kind::LinkToZero ? "outside" : bad.fault))
            << log.lines()[0];
    }
    fs::remove_all(file);
}

TEST(SvgPixelSizeTest, ReadsTheRootElementsSize) {
    struct Case {
        const char* name;
        std::string svg;
        std::optional<Vec2> size;
    };
    // Lengths are turned into pixels at 96 to the inch, so 1in and 72pt both give 96. A viewBox
    // gives its third and fourth numbers, and with one length known it supplies the ratio: width
    // 200 with a box of 100 by 50 gives height 200 * 50 / 100 = 100. The svg tag inside the
    // comment must be skipped, or the result would be 1 by 1.
    const std::vector<Case> cases = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64">)",
         Vec2{128, 64}},
        {"viewBox only", R"(<svg viewBox="0 0 256 100"></svg>)", Vec2{256, 100}},
        {"viewBox with commas", R"(<svg viewBox="-5,-5, 40 ,20"/>)", Vec2{40, 20}},
        {"size beats viewBox", R"(<svg width="64px" height="32px" viewBox="0 0 128 64">)",
         Vec2{64, 32}},
        {"units", R"(<svg width="1in" height="72pt">)", Vec2{96, 96}},
        {"percent falls back to viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 50 60">)",
         Vec2{50, 60}},
        {"one length keeps the viewBox aspect", R"(<svg width="200" viewBox="0 0 100 50">)",
         Vec2{200, 100}},
        {"height only", R"(<svg height="30" viewBox="0 0 100 50">)", Vec2{60, 30}},
        {"prolog, comment and doctype first",
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
         "<!DOCTYPE svg [ <!ENTITY e \"x\"> ]>\n<svg\n  width='48'\n  height='24'>",
         Vec2{48, 24}},
        {"similar attribute names", R"(<svg stroke-width="3" data-height="9" viewBox="0 0 10 20">)",
         Vec2{10, 20}},
        {"namespaced root", R"(<svg:svg width="12" height="13">)", Vec2{12, 13}},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
        {"bad viewBox", R"(<svg viewBox="0 0 -10 10">)", std::nullopt},
        {"not an svg", R"(<html width="10" height="10">)", std::nullopt},
        {"cut short", R"(<svg width="10" height=)", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SvgPixelSize(c.svg), c.size);
    }
}

TEST(SvgPixelSizeTest, EveryShippedPictureTellsItsSize) {
    const fs::path sprites = fs::path(BONBRIO_RESOURCE_DIR) / "Sprites";
    // Only a missing folder skips the test. A folder that is there but holds no .svg file fails at
    // the count after the loop.
    if (!fs::is_directory(sprites))
        GTEST_SKIP() << "no shipped sprites";
    Resources shipped({BONBRIO_RESOURCE_DIR});
    int seen = 0;
    for (auto& e : fs::recursive_directory_iterator(sprites)) {
        if (e.path().extension() != ".svg")
            continue;
        ++seen;
        const std::string rel = fs::relative(e.path(), BONBRIO_RESOURCE_DIR).string();
        // Cuts the four characters of ".svg", since sprites are asked for by their path from the
        // resource root without an extension.
        const std::string path = rel.substr(0, rel.size() - 4);
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(SvgPixelSize(text).has_value()) << rel;
        EXPECT_NE(shipped.LoadSprite(path), nullptr) << path;
    }
    EXPECT_GT(seen, 0);
}

TEST(PngPixelSizeTest, ReadsTheHeaderChunk) {
    // These 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width (4) and
    // the height (4). Numbers are big-endian: 00 00 01 02 is 258 and 00 00 00 15 is 21. The length
    // is passed because the data contains NULs.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x02\0\0\0\x15", 24);
    EXPECT_EQ(PngPixelSize(png), (Vec2{258, 21}));
    // Twenty bytes end right after the width, so the height is missing and no size may be given.
    EXPECT_EQ(PngPixelSize(png.substr(0, 20)), std::nullopt);
    png[1] = 'X';
    EXPECT_EQ(PngPixelSize(png), std::nullopt);
}

TEST_F(ResourcesTest, SpritesPreferSvgAreCachedAndMissingOnesAreStandIns) {
    Write(shipped, "Sprites/Blocks/Block#0.svg", R"(<svg width="128" height="256"></svg>)");
    // Not a real PNG, but that does not matter: the .svg of the same name is taken first.
    Write(shipped, "Sprites/Blocks/Block#0.png", "ignored");
    // A header alone is enough for the size: 0x40 by 0x20 is 64 by 32 pixels.
    Write(mod, "Sprites/Blocks/Block#1.png",
          std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24));
    Write(shipped, "Sprites/Blocks/Broken.svg", "<svg>");

    SpriteHandle a = res.LoadSprite("Sprites/Blocks/Block#0");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->path, "Sprites/Blocks/Block#0");
    EXPECT_TRUE(a->file.ends_with("Block#0.svg"));
    EXPECT_EQ(a->pixelSize, (Vec2{128, 256}));
    EXPECT_EQ(a->pixelsPerUnit, 100);
    EXPECT_EQ(a->worldSize(), (Vec2{1.28f, 2.56f}));
    // Compares handles, not contents: the second load must return the very same sprite object.
    EXPECT_EQ(res.LoadSprite("Sprites/Blocks/Block#0"), a) << "cached";

    SpriteHandle b = res.LoadSprite("Sprites/Blocks/Block#1");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixelSize, (Vec2{64, 32}));
    EXPECT_NE(res.LoadSprite("Sprites/Blocks/Block#1.png"), nullptr) << "with its extension";

    // Starts after the good loads, so only the broken and the missing sprite can add lines.
    LogCapture log;
    SpriteHandle broken = res.LoadSprite("Sprites/Blocks/Broken");
    ASSERT_NE(broken, nullptr) << "a file without a size is drawn at the default";
    EXPECT_EQ(broken->pixelSize, (Vec2{100, 100}));
    const SpriteHandle nothing = res.LoadSprite("Sprites/Blocks/Nothing");
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->missing);
    EXPECT_EQ(nothing->path, "Sprites/Blocks/Nothing");
    EXPECT_TRUE(nothing->file.empty());
    EXPECT_EQ(res.LoadSprite("Sprites/Blocks/Nothing"), nothing);
    EXPECT_FALSE(a->missing);
    EXPECT_EQ(log.lines().size(), 2u) << "one line for the sizeless file, one for the miss";

    // A root added later may hold what was missing.
    const std::string late = dir.File("late");
    Write(late, "Sprites/Blocks/Nothing.svg", R"(<svg viewBox="0 0 10 10"/>)");
    res.AddRoot(late);
    EXPECT_FALSE(res.LoadSprite("Sprites/Blocks/Nothing")->missing);
    EXPECT_EQ(res.LoadSprite("Sprites/Blocks/Block#0"), a) << "hits stay cached";
}

// Records, at Awake, what of the tree it can already see.
struct TreeProbe : Component {
    // Borrowed from the test, so the vector has to outlive every Awake call.
    std::vector<std::string>* log;
    explicit TreeProbe(std::vector<std::string>* l) : log(l) {}
    void Awake() override {
        GameObject* root = gameObject()->root();
        int probes = 0;
        std::vector<TreeProbe*> all;
        // The search starts at the topmost object, and true includes inactive ones, so Glow is
        // counted although it does not wake itself.
        root->GetComponentsInChildren(all, true);
        probes = static_cast<int>(all.size());
        log->push_back(gameObject()->name() + " sees " + std::to_string(probes));
    }
};

TEST(TemplateTest, ComponentsWakeAfterTheWholeTreeExists) {
    World w;
    w.MakeCurrent();
    Resources& res = GetResources();
    EXPECT_EQ(&GetResources(), &res);
    std::vector<std::string> log;
    // The builder only puts the tree together. Awake has to wait until the outermost Instantiate
    // has the whole tree; if it ran inside AddComponent, Bomb would see one probe instead of four.
    res.RegisterTemplate("Bomb", [&](World& world, GameObject* parent) {
        GameObject* root = world.CreateObject("Bomb", parent);
        root->AddComponent<TreeProbe>(&log);
        GameObject* glow = world.CreateObject("Glow", root);
        glow->AddComponent<TreeProbe>(&log);
        // Switched off after its probe was added, so an Awake run too early would leave a "Glow
        // sees" line in the log.
        glow->SetActive(false);  // inactive children are part of the tree, but do not wake
        GameObject* spark = world.CreateObject("Spark", root);
        spark->AddComponent<TreeProbe>(&log);
        // A nested template wakes with the outer one.
        GetResources().Instantiate("Fuse", spark);
        return root;
    });
    // Registered after the builder that uses it, which works because the name is looked up only
    // when that builder runs.
    res.RegisterTemplate("Fuse", [&](World& world, GameObject* parent) {
        GameObject* fuse = world.CreateObject("Fuse", parent);
        fuse->AddComponent<TreeProbe>(&log);
        return fuse;
    });

    GameObject* board = w.CreateObject("Board");
    GameObject* bomb = res.Instantiate("Bomb", board);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->parent(), board);
    EXPECT_NE(bomb->Find("Spark/Fuse"), nullptr);
    // Four probes are Bomb, Glow, Spark and Fuse. Parents wake before their children, and even the
    // nested Fuse sees the full count.
    EXPECT_EQ(log, (std::vector<std::string>{"Bomb sees 4", "Spark sees 4", "Fuse sees 4"}));

    EXPECT_FALSE(res.HasTemplate("Nope"));
    EXPECT_TRUE(res.HasTemplate("Fuse"));
}

// A template that is missing, or whose builder makes nothing, gives an object of its name
// showing a magenta square where it is put, after one log line per name.
TEST(TemplateTest, AMissingOrBrokenTemplateIsAVisibleStandIn) {
    World w;
    w.MakeCurrent();
    Resources& res = GetResources();
    res.RegisterTemplate("Broken", [](World&, GameObject*) -> GameObject* { return nullptr; });
    GameObject* board = w.CreateObject("Board");
    LogCapture lines;
    // Both names come twice: the second round must still give an object but add no log line, which
    // leaves two lines for four calls.
    for (const char* name : {"Nope", "Broken", "Nope", "Broken"}) {
        SCOPED_TRACE(name);
        GameObject* o = res.Instantiate(name, board);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), name);
        EXPECT_EQ(o->parent(), board);
        const auto* r = o->GetComponent<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->sprite, nullptr);
        EXPECT_TRUE(r->sprite->missing);
        EXPECT_GT(r->DrawSize().x, 0);
    }
    ASSERT_EQ(lines.lines().size(), 2u);
    EXPECT_TRUE(lines.Contains("\"Nope\""));
    EXPECT_TRUE(lines.Contains("\"Broken\""));
}

}  // namespace
