/*
 * Plays scripted sign-in, query and invitation answers and test purchases through a stepped world,
 * and checks what the caller hears. A request returns before its callback runs, so each part sets
 * the answer, asks, runs some frames and then compares. InvitedFriends only parses the text of an
 * answer and needs no world.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/purchases.h"
#include "platform/services/social.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

// The callers pass 2, within which the answers in these tests arrive.
void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i)
        w.Step(kFrame);
}

TEST(ScriptedSocialTest, AnswersArriveLaterAndLoginFollowsTheAnswer) {
    World world;
    auto* social = world.AddSystemAs<SocialService, ScriptedSocial>();
    bool initDone = false;
    std::vector<bool> shown;
    social->Init([&] { initDone = true; }, [&](bool s) { shown.push_back(s); });
    EXPECT_FALSE(initDone);
    Frames(world, 2);
    EXPECT_TRUE(initDone);
    EXPECT_TRUE(social->IsInitialized());

    const std::vector<std::string> perms = {"public_profile", "email", "user_friends"};
    std::optional<LoginResult> login;
    social->LogInWithReadPermissions(perms, [&](const LoginResult& r) { login = r; });
    Frames(world, 2);
    ASSERT_TRUE(login.has_value());
    EXPECT_TRUE(login->cancelled) << "a player who does nothing cancels";
    EXPECT_FALSE(social->IsLoggedIn());

    social->SetLoginAnswer({false, "", "1001", perms});
    // Answers are looked up by the query text, so the friends query below, which has none, gets an
    // error.
    social->SetGraphAnswer(
        "/me?fields=about,email,name",
        {"", R"({"name":"Ada","id":"1001"})", Json{{"name", "Ada"}, {"id", "1001"}}, nullptr});
    // The login and both queries are under way together, and the same two frames answer all three.
    social->LogInWithReadPermissions(perms, [&](const LoginResult& r) { login = r; });
    std::optional<GraphResult> profile, friends;
    social->GraphGet("/me?fields=about,email,name", [&](const GraphResult& r) { profile = r; });
    social->GraphGet("/me/friends?fields=id,name", [&](const GraphResult& r) { friends = r; });
    EXPECT_FALSE(profile.has_value());
    Frames(world, 2);
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_EQ(login->userId, "1001");
    // Checked before the dereference below, since both the answer and its parsed data can be
    // absent.
    ASSERT_TRUE(profile && profile->resultDictionary);
    EXPECT_EQ((*profile->resultDictionary)["name"], "Ada");
    ASSERT_TRUE(friends.has_value());
    EXPECT_FALSE(friends->error.empty()) << "unscripted queries fail";

    social->SetAppRequestAnswer({false, "", R"({"request":"1","to":"11,12"})"});
    std::optional<AppRequestResult> request;
    social->AppRequest("Come play this great game!",
                       [&](const AppRequestResult& r) { request = r; });
    // Reaches the second callback given to Init, which records the one false.
    social->ShowGame(false);
    Frames(world, 2);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->rawResult, R"({"request":"1","to":"11,12"})");
    EXPECT_EQ(shown, (std::vector<bool>{false}));
    EXPECT_EQ(social->requests(), (std::vector<std::string>{"Come play this great game!"}));
    EXPECT_EQ(social->logins().back(), perms);

    // Takes effect at once, with no frame in between, unlike a login.
    social->LogOut();
    EXPECT_FALSE(social->IsLoggedIn());

    auto* failing = world.AddSystemAs<SocialService, ScriptedSocial>();
    // The done callback runs even if the start fails, so success has to be read from
    // IsInitialized.
    failing->SetInitSucceeds(false);
    bool failedDone = false;
    failing->Init([&] { failedDone = true; });
    Frames(world, 2);
    EXPECT_TRUE(failedDone);
    EXPECT_FALSE(failing->IsInitialized());
}

TEST(InvitedFriendsTest, TheToTextSplitsAtCommasAndAnythingElseNamesNoOne) {
    using Ids = std::vector<std::string>;
    struct Case {
        std::string answer;
        Ids ids;
    };
    // Only text under "to" in an object counts, and empty pieces are dropped: ",11,,12," gives 11
    // and 12. The last three rows hold a good "to" and still name no one: one has a zero byte and
    // an x after the JSON, one nests 40 brackets deep, and one is padded with 1 << 20 = 1048576
    // spaces.
    const std::vector<Case> cases = {
        {R"({"request":"1","to":"11,12"})", {"11", "12"}},
        {R"({"to":"7"})", {"7"}},
        {R"({"to":",11,,12,"})", {"11", "12"}},
        {R"({"to":""})", {}},
        {R"({"request":"1"})", {}},
        {R"({"to":[11,12]})", {}},
        {R"(["to","11"])", {}},
        {"not JSON", {}},
        {std::string(R"({"to":"11"})") + std::string(1, '\0') + "x", {}},
        {"{\"to\":\"11\",\"deep\":" + std::string(40, '[') + std::string(40, ']') + "}", {}},
        {R"({"to":"11"})" + std::string(1 << 20, ' '), {}},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that the padded case does not flood a failure message.
        SCOPED_TRACE(c.answer.substr(0, 40));
        EXPECT_EQ(InvitedFriends(c.answer), c.ids);
    }
}

TEST(TestStoreTest, CompletesKnownProductsOnALaterFrame) {
    World world;
    // These two ids are the products the store knows; any other id fails as unknown.
    auto* store = world.AddSystemAs<PurchaseService, TestStore>(
        std::vector<std::string>{"coins_30", "bundle_sweet"});
    std::vector<std::string> done, failed;
    Subscription a =
        store->onPurchaseCompleted.Subscribe([&](const std::string& id) { done.push_back(id); });
    Subscription b = store->onPurchaseFailed.Subscribe(
        [&](const std::string& id, const std::string& why) { failed.push_back(id + ": " + why); });
    store->Buy("coins_30");
    store->Buy("coins_30");
    store->Buy("nothing");
    EXPECT_TRUE(done.empty());
    Frames(world, 2);
    EXPECT_EQ(done, (std::vector<std::string>{"coins_30", "coins_30"})) << "one per purchase";
    EXPECT_EQ(failed, (std::vector<std::string>{"nothing: unknown product"}));

    // A known product now fails as well, with "cancelled" as the reason, so done stays at its two
    // entries.
    store->SetDeclining(true);
    store->Buy("bundle_sweet");
    Frames(world, 2);
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(failed.back(), "bundle_sweet: cancelled");
}

}  // namespace
