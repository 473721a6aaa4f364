#include "platform/services/social.h"

namespace platform {

void ScriptedSocial::Init(std::function<void()> onInitComplete,
                          std::function<void(bool gameShown)> onVisibilityChanged) {
    visibility_ = std::move(onVisibilityChanged);
    queue_.Post([this, done = std::move(onInitComplete)] {
        initialized_ = initSucceeds_;
        if (done)
            done();
    });
}

void ScriptedSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const LoginResult&)> done) {
    logins_.push_back(permissions);
    queue_.Post([this, done = std::move(done)] {
        const LoginResult r = loginAnswer_;
        if (!r.cancelled && r.error.empty() && !r.userId.empty())
            loggedIn_ = true;
        if (done)
            done(r);
    });
}

void ScriptedSocial::GraphGet(const std::string& query,
                              std::function<void(const GraphResult&)> done) {
    queries_.push_back(query);
    queue_.Post([this, query, done = std::move(done)] {
        GraphResult r;
        if (auto it = graph_.find(query); it != graph_.end())
            r = it->second;
        else
            r.error = "no answer scripted for " + query;
        if (done)
            done(r);
    });
}

void ScriptedSocial::AppRequest(const std::string& message,
                                std::function<void(const AppRequestResult&)> done) {
    requests_.push_back(message);
    queue_.Post([this, done = std::move(done)] {
        const AppRequestResult r = appRequestAnswer_;
        if (done)
            done(r);
    });
}

void ScriptedSocial::ShowGame(bool shown) {
    queue_.Post([this, shown] {
        if (visibility_)
            visibility_(shown);
    });
}

}  // namespace platform
