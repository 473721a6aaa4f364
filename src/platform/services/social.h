#pragma once
// The social service: initialise, report app activation, log in with read permissions, log
// out, graph queries (GET) and app requests. Answers arrive on the main thread on a later frame.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/world_system.h"
#include "platform/render/sprite.h"
#include "platform/services/frame_queue.h"

namespace platform {

struct LoginResult {
    bool cancelled = false;
    std::string error;  // empty when there was none
    std::string userId;
    std::vector<std::string> grantedPermissions;
};

struct GraphResult {
    std::string error;
    std::string rawResult;
    std::optional<Json> resultDictionary;  // the answer, when it is a JSON object
    TextureHandle texture;                 // a picture answer
};

struct AppRequestResult {
    bool cancelled = false;
    std::string error;
    std::string rawResult;  // the service's JSON answer, e.g. {"request":"1","to":"11,12"}
};

// The friends an invitation answer names: its "to" text split at ",", in order, empty pieces
// dropped. None when the answer is no JSON object (it is read as outside text: at most 1 MiB,
// no NUL, nesting limited, see json.h) or has no "to" text.
std::vector<std::string> InvitedFriends(std::string_view rawAnswer);

class SocialService : public WorldSystem {
  public:
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs when initialisation has ended (check IsInitialized for success);
    // onVisibilityChanged tells whether the game is shown (false while the service's own
    // screens cover it).
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool gameShown)> onVisibilityChanged = {}) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(const std::string& query,
                          std::function<void(const GraphResult&)> done) = 0;
    virtual void AppRequest(const std::string& message,
                            std::function<void(const AppRequestResult&)> done) = 0;
};

// Answers what it is told; by default initialisation succeeds, the player stays logged out
// (a login is cancelled), queries fail and requests are cancelled.
class ScriptedSocial : public SocialService {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool gameShown)> onVisibilityChanged = {}) override;
    void ActivateApp() override { ++activations_; }
    bool IsLoggedIn() const override { return loggedIn_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void LogOut() override { loggedIn_ = false; }
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) override;
    void AppRequest(const std::string& message,
                    std::function<void(const AppRequestResult&)> done) override;
    void OnPhase(FramePhase phase) override { queue_.OnPhase(phase); }

    // Script.
    void SetInitSucceeds(bool ok) { initSucceeds_ = ok; }
    // A login answer without error, not cancelled and with a user id logs the player in.
    void SetLoginAnswer(LoginResult r) { loginAnswer_ = std::move(r); }
    void SetLoggedIn(bool in) { loggedIn_ = in; }
    void SetGraphAnswer(const std::string& query, GraphResult r) { graph_[query] = std::move(r); }
    void SetAppRequestAnswer(AppRequestResult r) { appRequestAnswer_ = std::move(r); }
    // Tells the game the service's screens covered it (false) or left (true).
    void ShowGame(bool shown);

    // Record.
    int activations() const { return activations_; }
    const std::vector<std::vector<std::string>>& logins() const { return logins_; }
    const std::vector<std::string>& queries() const { return queries_; }
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    FrameQueue queue_;
    bool initSucceeds_ = true;
    bool initialized_ = false;
    bool loggedIn_ = false;
    LoginResult loginAnswer_{true, "", "", {}};
    std::map<std::string, GraphResult> graph_;
    AppRequestResult appRequestAnswer_{true, "", ""};
    std::function<void(bool)> visibility_;
    int activations_ = 0;
    std::vector<std::vector<std::string>> logins_;
    std::vector<std::string> queries_;
    std::vector<std::string> requests_;
};

}  // namespace platform
