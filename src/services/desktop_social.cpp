/*
 * Runs login, profile queries and friend invitations locally, with dialogs built over the game and
 * a profile made from the player's name. A login or app request stores its callback and opens a
 * dialog; the buttons lead to FinishLogin or FinishPicker, which take the callback out, close the
 * dialog and post the result. Callers' callbacks go through queue_, so they run from OnPhase and
 * not inside the call that asked for them. An empty userId_ means logged out, and the constructor
 * may refill it from the session file. One dialog exists at a time, and root_, the stored
 * callbacks and the widget references serve that dialog.
 */
#include "services/desktop_social.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/utf8.h"
#include "scenes/kit/widgets.h"
#include "services/ad_views.h"

namespace bonbrio {

using kit::Anchor;
using platform::Color;
using platform::GameObject;

namespace {

// The service's own look: white cards, a blue band, no game outline on its words.
constexpr Color kInk = Color::Hex(0x25304a);
constexpr Color kGrey = Color::Hex(0x7a8398);
constexpr Color kBlue = Color::Hex(0x3660c4);
constexpr kit::TextStyle kBand{.fontSize = 52, .color = Color::White(), .outlined = false};
constexpr kit::TextStyle kTitle{.fontSize = 56, .color = kInk, .outlined = false};
constexpr kit::TextStyle kLine{.fontSize = 40, .color = kInk, .bold = false, .outlined = false};
constexpr kit::TextStyle kSmall{.fontSize = 32, .color = kGrey, .bold = false, .outlined = false};

// Mixes in one byte at a time with an xor and a multiplication, so the order of the bytes matters.
// The unsigned product wraps modulo 2^64, which the language defines. Ids and portrait colours
// both follow from this number, so changing a constant would give the same name another id and
// face.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Answers travel as JSON text and are read back the way outside text is.
platform::GraphResult JsonAnswer(const platform::Json& answer) {
    platform::GraphResult r;
    // The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the default
    // handler would throw.
    r.rawResult = answer.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
    std::string why;
    // The text is parsed again even though the tree is at hand, so the parser's limits apply to
    // these answers too. A refusal leaves resultDictionary empty and its reason in error.
    r.resultDictionary = platform::ParseJson(r.rawResult, &why);
    if (!r.resultDictionary)
        r.error = why;
    return r;
}

// A plain text that names no control character and stays within the name limit.
std::string CleanName(const std::string& typed) {
    // Bytes from 0x80 up pass the filter, so multi-byte UTF-8 letters survive whole. Going through
    // unsigned char matters here: as negative chars they would fail the test against 0x20.
    std::string name;
    for (unsigned char c : typed)
        if (c >= 0x20 && c != 0x7f)
            name += static_cast<char>(c);
    // Trimming comes after the filter, because removing a control character can expose a space at
    // the edge. "\t Mia " first becomes " Mia " and then "Mia"; text with nothing but spaces left
    // falls back to the demo name.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return DesktopSocial::kDemoName;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // Cutting last means that leading spaces don't use up the limit.
    return platform::utf8::Prefix(name, DesktopSocial::kNameLimit);
}

}  // namespace

DesktopSocial::DesktopSocial(platform::World& world, std::string sessionFile, std::string appId)
    : world_(world), sessionFile_(std::move(sessionFile)), appId_(std::move(appId)) {
    LoadSession();
}

const std::vector<DesktopSocial::Friend>& DesktopSocial::DemoFriends() {
    static const std::vector<Friend> friends{
        {"100000000000101", "Mia Sugarplum"}, {"100000000000102", "Leo Toffee"},
        {"100000000000103", "Ava Marzipan"},  {"100000000000104", "Noah Caramel"},
        {"100000000000105", "Zoe Gumdrop"},   {"100000000000106", "Sam Licorice"},
    };
    return friends;
}

// The remainder is at most 8999999999999, so the sum runs from 1000000000000 to 9999999999999 and
// always has 13 digits; with the prefix an id has 15. Its third digit is therefore never 0, while
// the demo friends' ids have 0 there, so a player can't share an id with one of them.
std::string DesktopSocial::IdForName(const std::string& name) {
    return "10" + std::to_string(1000000000000ull + Fnv1a(name) % 9000000000000ull);
}

void DesktopSocial::LoadSession() {
    if (sessionFile_.empty())
        return;
    platform::InputFault fault;
    const auto json = platform::ReadJsonFile(sessionFile_, &fault);
    if (!json) {
        // A missing file is the normal state before a first login or after a logout, so only other
        // read failures reach the log.
        if (!fault.missing)
            platform::Log("Social: " + platform::OneLine(sessionFile_) + ": " + fault.reason +
                          "; logged out");
        return;
    }
    // Both iterators fall back to end() when the root is not an object, and the test below checks
    // is_object() first, so neither is dereferenced before it is known to point at a string.
    const auto name = json->is_object() ? json->find("name") : json->end();
    const auto id = json->is_object() ? json->find("id") : json->end();
    if (!json->is_object() || name == json->end() || !name->is_string() || id == json->end() ||
        !id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().find_first_not_of("0123456789") != std::string::npos) {
        platform::Log("Social: " + platform::OneLine(sessionFile_) + ": not a session; logged out");
        return;
    }
    // The members are set only after both values pass, so a bad file can't leave half a login. The
    // name is cleaned again because the file may have been edited by hand, while the id is taken
    // as stored and not derived from the name.
    userName_ = CleanName(name->get<std::string>());
    userId_ = id->get<std::string>();
}

void DesktopSocial::SaveSession() {
    if (sessionFile_.empty())
        return;
    const platform::Json session = {{"name", userName_}, {"id", userId_}};
    // A failed write is only logged: the login still holds for this run but won't be there after a
    // restart.
    std::string why;
    if (!platform::WriteWholeFile(sessionFile_, session.dump() + "\n", &why))
        platform::Log("Social: cannot keep the login (" + why + ")");
}

void DesktopSocial::Init(std::function<void()> onInitComplete,
                         std::function<void(bool gameShown)> onVisibilityChanged) {
    // An empty handler leaves an earlier one in place. The handler is stored at once, while
    // initialized_ turns true only when the queued step runs, just before onInitComplete, so that
    // callback already sees IsInitialized() as true.
    if (onVisibilityChanged)
        visibility_ = std::move(onVisibilityChanged);
    queue_.Post([this, done = std::move(onInitComplete)] {
        initialized_ = true;
        if (done)
            done();
    });
}

void DesktopSocial::Shown(bool gameShown) {
    // visibility_ is read when the queued step runs, not when it is posted, so a handler set in
    // between still hears of the change.
    queue_.Post([this, gameShown] {
        if (visibility_)
            visibility_(gameShown);
    });
}

void DesktopSocial::LogInWithReadPermissions(
    const std::vector<std::string>& permissions,
    std::function<void(const platform::LoginResult&)> done) {
    // The open dialog keeps its own loginDone_ or requestDone_; storing the new callback here
    // would drop the one still waiting. Being logged in already is no reason to refuse: the dialog
    // then opens with the current name filled in.
    if (dialog_ != Dialog::None) {
        queue_.Post([done = std::move(done)] {
            if (done)
                done(platform::LoginResult{true, "", "", {}});
        });
        return;
    }
    loginDone_ = std::move(done);
    permissions_ = permissions;
    OpenLogin(permissions);
}

void DesktopSocial::LogOut() {
    userName_.clear();
    userId_.clear();
    if (!sessionFile_.empty()) {
        // With an error_code, remove reports a failure through ec and does not throw into the
        // caller.
        std::error_code ec;
        std::filesystem::remove(sessionFile_, ec);
    }
}

// Queries are compared as whole strings, so the same fields in another order count as unknown. The
// answer is built during the call and only its delivery is queued, so a logout in between does not
// change it.
void DesktopSocial::GraphGet(const std::string& query,
                             std::function<void(const platform::GraphResult&)> done) {
    platform::GraphResult r;
    if (!IsLoggedIn()) {
        r.error = "not logged in";
    } else if (query == "/me?fields=about,email,name") {
        r = JsonAnswer(
            {{"name", userName_},
             {"id", userId_},
             {"about", ""},
             {"email", "player" + userId_.substr(userId_.size() - 4) + "@desktop.invalid"}});
    } else if (query == "/me/picture?type=normal") {
        r.texture = std::make_shared<platform::Texture>(MakePicture(userId_));
    } else if (query == "/me/friends?fields=id,name") {
        platform::Json data = platform::Json::array();
        for (const Friend& f : DemoFriends())
            data.push_back({{"id", f.id}, {"name", f.name}});
        r = JsonAnswer({{"data", data}});
    } else {
        r.error = "unknown query";
    }
    queue_.Post([r = std::move(r), done = std::move(done)] {
        if (done)
            done(r);
    });
}

void DesktopSocial::AppRequest(const std::string& message,
                               std::function<void(const platform::AppRequestResult&)> done) {
    // An open dialog gives a cancelled result and a missing login gives an error; with the login
    // dialog open and nobody logged in, the result carries both.
    if (dialog_ != Dialog::None || !IsLoggedIn()) {
        const platform::AppRequestResult r{dialog_ != Dialog::None,
                                           IsLoggedIn() ? "" : "not logged in", ""};
        queue_.Post([r, done = std::move(done)] {
            if (done)
                done(r);
        });
        return;
    }
    requestDone_ = std::move(done);
    OpenPicker(message);
}

void DesktopSocial::OpenLogin(const std::vector<std::string>& permissions) {
    using namespace ad_views;
    dialog_ = Dialog::Login;
    GameObject* root = MakeCanvas(world_, "SocialLogin", kFullScreenSortingOrder);
    root_ = root;
    kit::UiImage(root, "Backdrop", "", {0, 0}, {0, 0}, Anchor::Stretch(), true)->color =
        Color::Black().WithAlpha(0.55f);
    GameObject* s =
        kit::UiImage(root, "Sheet", "Sprites/UI/social-sheet", {0, 60}, {900, 1000}, {}, true)
            ->gameObject();
    kit::UiText(s, "Service", "Bonbrio Account", {0, 425}, {800, 80}, kBand);
    kit::UiText(s, "Title", "Log in to Bonbrio", {0, 300}, {820, 80}, kTitle);

    auto* preview =
        kit::UiObject(s, "Picture", {0, 150}, {190, 190})->AddComponent<platform::RawImage>();
    preview->raycastTarget = false;
    preview_ = preview;

    kit::UiText(s, "NameLabel", "Your name", {0, 22}, {640, 50}, kSmall);
    platform::Image* box =
        kit::UiImage(s, "NameField", "Sprites/UI/input-field", {0, -55}, {640, 112}, {}, true);
    auto* field = box->gameObject()->AddComponent<platform::InputField>();
    field->characterLimit = kNameLimit;
    field->caretColor = kInk;
    platform::Text* typed =
        kit::UiText(box->gameObject(), "Text", "", {0, 0}, {-60, 0}, kLine, Anchor::Stretch());
    platform::Text* hint = kit::UiText(
        box->gameObject(), "Placeholder", kDemoName, {0, 0}, {-60, 0},
        {.fontSize = 40, .color = kGrey, .bold = false, .outlined = false}, Anchor::Stretch());
    field->textComponent = typed;
    field->placeholder = hint;
    // The text is set before the listener is added and without notifying, so the first portrait
    // has to be drawn by the direct showPreview call below.
    field->SetTextWithoutNotify(userName_.empty() ? kDemoName : userName_);
    nameField_ = field;
    // The portrait follows the name, as the service would show the account it logs into.
    auto showPreview = [this](const std::string& text) {
        // The preview cleans the text and derives the id exactly as FinishLogin does, so the face
        // shown is the one the account gets. Typing only spaces shows the demo name's portrait.
        if (preview_)
            preview_->texture =
                std::make_shared<platform::Texture>(MakePicture(IdForName(CleanName(text))));
    };
    showPreview(field->text());
    field->onValueChanged.AddListener(showPreview);

    // Known permissions are put into plain words and others appear by their own name on one line.
    // Asking for "public_profile" and "email" reads "your public profile, your email address".
    std::string asked;
    for (const std::string& p : permissions) {
        const std::string plain = p == "public_profile" ? "your public profile"
                                  : p == "email"        ? "your email address"
                                  : p == "user_friends" ? "your friend list"
                                                        : platform::OneLine(p);
        asked += asked.empty() ? plain : ", " + plain;
    }
    kit::UiText(s, "Permissions", "Bonbrio will receive " + asked + ".", {0, -180}, {780, 110},
                kSmall);
    kit::UiButton(
        s, "ButtonSocialCancel", "Sprites/UI/button-disabled", {-175, -320}, {320, 124},
        [this] { FinishLogin(false, false); }, "Cancel");
    kit::UiButton(
        s, "ButtonSocialLogIn", "Sprites/UI/button-blue", {175, -320}, {320, 124},
        [this] { FinishLogin(true, false); }, "Log In");
    platform::Button* fail = kit::UiButton(s, "ButtonSocialFail", "", {0, -425}, {520, 64},
                                           [this] { FinishLogin(false, true); });
    // The button's image is made fully transparent, which leaves just the blue words, like a link.
    fail->gameObject()->GetComponent<platform::Image>()->color = Color::White().WithAlpha(0);
    kit::UiText(fail->gameObject(), "Text", "Try a failed login", {0, 0}, {0, 0},
                {.fontSize = 32, .color = kBlue, .bold = false, .outlined = false},
                Anchor::Stretch());
    if (!appId_.empty())
        kit::UiText(s, "App", "App " + platform::OneLine(appId_), {0, -470}, {800, 40},
                    {.fontSize = 24, .color = kGrey, .bold = false, .outlined = false});
    Shown(false);
}

// With neither flag set the login counts as cancelled, and ok wins over failed. A cancelled or
// failed login leaves userName_, userId_ and the session file as they were, so an earlier login
// stays valid.
void DesktopSocial::FinishLogin(bool ok, bool failed) {
    if (dialog_ != Dialog::Login)
        return;
    platform::LoginResult r;
    if (ok) {
        // The name has to be read before Close resets nameField_. The login is in place and saved
        // before the result is posted, so the callback finds IsLoggedIn() true.
        userName_ = CleanName(nameField_ ? nameField_->text() : std::string(kDemoName));
        userId_ = IdForName(userName_);
        SaveSession();
        r.userId = userId_;
        r.grantedPermissions = permissions_;
    } else if (failed) {
        r.error = "the account service could not be reached";
    } else {
        r.cancelled = true;
    }
    // The callback is moved out and its slot emptied before Close, so it can run only once and the
    // slot is free for the next login. Close posts the visibility change ahead of this result.
    auto done = std::move(loginDone_);
    loginDone_ = nullptr;
    Close();
    queue_.Post([r = std::move(r), done = std::move(done)] {
        if (done)
            done(r);
    });
}

void DesktopSocial::OpenPicker(const std::string& message) {
    using namespace ad_views;
    dialog_ = Dialog::FriendPicker;
    const auto& friends = DemoFriends();
    // picked_, boxes_ and DemoFriends() share one index, so they must keep the same length and
    // order. Assigning here also drops the choices of an earlier picker.
    picked_.assign(friends.size(), false);
    GameObject* root = MakeCanvas(world_, "SocialFriendPicker", kFullScreenSortingOrder);
    root_ = root;
    kit::UiImage(root, "Backdrop", "", {0, 0}, {0, 0}, Anchor::Stretch(), true)->color =
        Color::Black().WithAlpha(0.55f);
    GameObject* s =
        kit::UiImage(root, "Sheet", "Sprites/UI/social-sheet-tall", {0, 40}, {900, 1500}, {}, true)
            ->gameObject();
    kit::UiText(s, "Service", "Invite Friends", {0, 675}, {800, 80}, kBand);
    kit::UiText(s, "Message", "\u201c" + platform::OneLine(message) + "\u201d", {0, 555}, {800, 70},
                kLine);
    boxes_.clear();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        // Rows go downwards 150 apart and are 132 high, which leaves gaps of 18. The sixth row
        // sits at 420 - 750 = -330 and ends at -396, above the buttons, whose top is at -518.
        const float y = 420.0f - 150.0f * static_cast<float>(i);
        platform::Button* row =
            kit::UiButton(s, "ButtonSocialFriend" + std::to_string(i), "Sprites/UI/social-row",
                          {0, y}, {780, 132}, [this, i] { ToggleFriend(i); });
        GameObject* r = row->gameObject();
        auto* face =
            kit::UiObject(r, "Picture", {-310, 0}, {104, 104})->AddComponent<platform::RawImage>();
        face->texture = std::make_shared<platform::Texture>(MakePicture(friends[i].id));
        face->raycastTarget = false;
        platform::Text* name =
            kit::UiText(r, "Name", platform::OneLine(friends[i].name), {-10, 0}, {460, 80}, kLine);
        name->alignment = platform::TextAlign::Left;
        boxes_.emplace_back(kit::UiImage(r, "Box", "Sprites/UI/checkbox-off", {310, 0}, {88, 88}));
    }
    kit::UiButton(
        s, "ButtonSocialPickerCancel", "Sprites/UI/button-disabled", {-175, -580}, {320, 124},
        [this] { FinishPicker(false); }, "Cancel");
    platform::Button* send = kit::UiButton(
        s, "ButtonSocialSend", "Sprites/UI/button-blue", {175, -580}, {320, 124},
        [this] { FinishPicker(true); }, "Send");
    // Nobody is picked yet, so Send stays disabled until ToggleFriend finds a pick.
    send->SetInteractable(false);
    send_ = send;
    Shown(false);
}

void DesktopSocial::ToggleFriend(std::size_t index) {
    if (dialog_ != Dialog::FriendPicker || index >= picked_.size())
        return;
    picked_[index] = !picked_[index];
    if (index < boxes_.size() && boxes_[index])
        boxes_[index]->sprite = platform::GetResources().LoadSprite(
            picked_[index] ? "Sprites/UI/checkbox-on" : "Sprites/UI/checkbox-off");
    // The whole list is searched after a toggle, so clearing the last tick disables Send again.
    if (send_)
        send_->SetInteractable(std::find(picked_.begin(), picked_.end(), true) != picked_.end());
}

void DesktopSocial::FinishPicker(bool send) {
    if (dialog_ != Dialog::FriendPicker)
        return;
    platform::AppRequestResult r;
    std::string to;
    // Ids are joined in list order, not in the order of the clicks. Picking the third friend and
    // then the first gives "100000000000101,100000000000103".
    for (std::size_t i = 0; i < picked_.size(); ++i)
        if (picked_[i])
            to += (to.empty() ? "" : ",") + DemoFriends()[i].id;
    // Sending with nobody picked counts as a cancel, even if Send was somehow pressed. The counter
    // rises only for a request that goes out, so the first one is "1".
    if (send && !to.empty()) {
        r.rawResult = platform::Json{{"request", std::to_string(++requests_)}, {"to", to}}.dump();
    } else {
        r.cancelled = true;
    }
    auto done = std::move(requestDone_);
    requestDone_ = nullptr;
    Close();
    queue_.Post([r = std::move(r), done = std::move(done)] {
        if (done)
            done(r);
    });
}

// Shared end of both dialogs, so it resets the widgets of either one. It does not touch the stored
// callbacks: the Finish methods must take theirs out themselves. Once dialog_ is None, a late
// click ends at their guards.
void DesktopSocial::Close() {
    if (root_)
        world_.Destroy(root_.get());
    root_.reset();
    nameField_.reset();
    preview_.reset();
    boxes_.clear();
    send_.reset();
    dialog_ = Dialog::None;
    Shown(true);
}

platform::Texture DesktopSocial::MakePicture(const std::string& seed, int size) {
    struct Rgb {
        float r, g, b;
    };
    static constexpr Rgb kBackgrounds[] = {{1.00f, 0.80f, 0.88f}, {0.78f, 0.88f, 1.00f},
                                           {0.82f, 0.95f, 0.80f}, {1.00f, 0.90f, 0.70f},
                                           {0.88f, 0.82f, 1.00f}, {1.00f, 0.84f, 0.76f}};
    static constexpr Rgb kHair[] = {{0.36f, 0.20f, 0.12f},
                                    {0.12f, 0.10f, 0.10f},
                                    {0.80f, 0.52f, 0.20f},
                                    {0.62f, 0.26f, 0.16f},
                                    {0.92f, 0.78f, 0.46f}};
    static constexpr Rgb kSkin[] = {
        {1.00f, 0.86f, 0.74f}, {0.94f, 0.76f, 0.60f}, {0.78f, 0.56f, 0.40f}, {0.55f, 0.38f, 0.26f}};
    static constexpr Rgb kShirt[] = {{0.93f, 0.30f, 0.52f},
                                     {0.25f, 0.55f, 0.90f},
                                     {0.30f, 0.72f, 0.36f},
                                     {0.96f, 0.60f, 0.18f},
                                     {0.58f, 0.38f, 0.86f}};
    // The traits read the hash from different bit positions, so two faces with the same background
    // can still differ in hair, skin or shirt. The divisors must match the table lengths: a new
    // colour needs its count raised here, and that shifts existing portraits.
    const std::uint64_t h = Fnv1a(seed);
    const Rgb bg = kBackgrounds[h % 6];
    const Rgb hair = kHair[(h >> 8) % 5];
    const Rgb skin = kSkin[(h >> 16) % 4];
    const Rgb shirt = kShirt[(h >> 24) % 5];
    constexpr Rgb kEye{0.16f, 0.10f, 0.14f};
    constexpr Rgb kCheek{1.00f, 0.50f, 0.60f};

    platform::Texture t;
    // A size below 8, zero and negatives included, becomes 8, so px below never divides by zero.
    t.width = t.height = std::max(8, size);
    t.rgba.assign(static_cast<std::size_t>(t.width) * t.height * 4, 0);
    // The picture spans -1 to 1 both ways, so at 128 pixels px is 2 / 128 = 0.015625.
    const float px = 2.0f / static_cast<float>(t.width);  // one pixel in picture units
    // Coverage of a shape whose signed distance is d (negative inside), one pixel soft.
    auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
    auto disc = [](float u, float v, float cx, float cy, float r) {
        return std::hypot(u - cx, v - cy) - r;
    };
    // An estimate of the distance, not the exact one: it is zero on the outline and has the right
    // sign on both sides, and scaling by the smaller radius brings it near to picture units there.
    auto ellipse = [](float u, float v, float cx, float cy, float rx, float ry) {
        const float k = std::hypot((u - cx) / rx, (v - cy) / ry);
        return (k - 1) * std::min(rx, ry);
    };
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // The half pixel samples the centre of the pixel, which keeps the picture symmetric:
            // at 128 pixels the first column is at -0.992 and the last at 0.992.
            const float u = (static_cast<float>(x) + 0.5f) * px - 1;
            const float v = (static_cast<float>(y) + 0.5f) * px - 1;  // down
            float r = 0, g = 0, b = 0, a = 0;
            // Lays a colour over what is there already, with r, g and b kept multiplied by
            // coverage. The calls below therefore run from back to front, and swapping two of them
            // changes which shape hides the other.
            auto over = [&](Rgb c, float alpha) {
                r = c.r * alpha + r * (1 - alpha);
                g = c.g * alpha + g * (1 - alpha);
                b = c.b * alpha + b * (1 - alpha);
                a = alpha + a * (1 - alpha);
            };
            const float frame = cover(disc(u, v, 0, 0, 0.97f));
            over(bg, frame);
            // Taking the smaller of two coverages keeps only where both shapes overlap; here it
            // cuts the shoulders off at the round frame.
            over(shirt, std::min(frame, cover(ellipse(u, v, 0, 1.02f, 0.72f, 0.52f))));
            over(hair,
                 std::min(frame, std::min(cover(disc(u, v, 0, -0.08f, 0.52f)), cover(v - 0.30f))));
            over(skin, cover(ellipse(u, v, 0, -0.02f, 0.42f, 0.46f)));
            // The hair is drawn twice: the larger disc before the skin shows around the face, and
            // this cap after it covers the forehead, cut off below v = -0.16.
            over(hair, std::min(cover(disc(u, v, 0, -0.20f, 0.46f)), cover(-0.16f - v)));
            over(kEye, cover(disc(u, v, -0.16f, 0.02f, 0.055f)));
            over(kEye, cover(disc(u, v, 0.16f, 0.02f, 0.055f)));
            over(kCheek, 0.55f * cover(disc(u, v, -0.26f, 0.16f, 0.075f)));
            over(kCheek, 0.55f * cover(disc(u, v, 0.26f, 0.16f, 0.075f)));
            // The absolute value turns the disc's edge into a ring 0.056 thick. Keeping only the
            // part below v = 0.16 leaves the lower arc, which is the smile.
            const float smile = std::abs(disc(u, v, 0, 0.08f, 0.17f)) - 0.028f;
            over(kEye, std::min(cover(smile), cover(0.16f - v)));
            // A ring in the game's pink holds the portrait.
            over({0.85f, 0.30f, 0.55f}, cover(std::abs(disc(u, v, 0, 0, 0.94f)) - 0.035f));
            // Widening to size_t before multiplying keeps the index out of int overflow. At width
            // 128, the pixel x = 3, y = 2 starts at byte (256 + 3) * 4 = 1036.
            std::uint8_t* p =
                &t.rgba[(static_cast<std::size_t>(y) * t.width + static_cast<std::size_t>(x)) * 4];
            auto byte = [](float c) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
            };
            // Straight alpha: the colours were blended as if over black, so divide it out.
            const float inv = a > 0 ? 1 / a : 0;
            // A 0.8 red at half coverage is held as 0.4 with a = 0.5; times 2 it is 0.8 again and
            // is stored as 204. Where nothing was drawn inv is 0, so the pixel stays all zero
            // without a division by zero.
            p[0] = byte(r * inv);
            p[1] = byte(g * inv);
            p[2] = byte(b * inv);
            p[3] = byte(a);
        }
    t.version = 1;
    return t;
}

}  // namespace bonbrio
