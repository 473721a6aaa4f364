/*
 * Extracts friend ids from an invitation answer and plays a scripted social service. Logins,
 * queries and app requests are recorded at once but answered from the queue, with whatever answer
 * is set when the queued step runs.
 */
#include "platform/services/social.h"

#include <algorithm>

#include "platform/core/input_file.h"

namespace platform {

std::vector<std::string> InvitedFriends(std::string_view rawAnswer) {
    std::vector<std::string> ids;
    // Checked before parsing, so oversized text costs no parse.
    if (rawAnswer.size() > kMaxInputFileBytes)
        return ids;
    const auto answer = ParseJson(rawAnswer);
    if (!answer || !answer->is_object())
        return ids;
    const auto to = answer->find("to");
    if (to == answer->end() || !to->is_string())
        return ids;
    const std::string& list = to->get_ref<const std::string&>();
    // For "11,,12" the pieces are 0-2, an empty one at 3, and 4-6; start then becomes 7, past the
    // size, and the loop ends. Without the min, the last find would give npos, and end + 1 would
    // wrap to 0 and start over.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

void ScriptedSocial::Init(std::function<void()> onInitComplete,
                          std::function<void(bool gameShown)> onVisibilityChanged) {
    // A second caller that only wants the activation keeps the first one's visibility call.
    if (onVisibilityChanged)
        visibility_ = std::move(onVisibilityChanged);
    queue_.Post([this, done = std::move(onInitComplete)] {
        // Set before the callback, which may ask IsInitialized; a later Init that is told to fail
        // also clears it.
        initialized_ = initSucceeds_;
        if (done)
            done();
    });
}

void ScriptedSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const LoginResult&)> done) {
    logins_.push_back(permissions);
    queue_.Post([this, done = std::move(done)] {
        // A copy, so a callback that sets the next login answer does not change the one it is
        // reading.
        const LoginResult r = loginAnswer_;
        // A refused login leaves loggedIn_ as it was, so a player already logged in stays so.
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
    // visibility_ is read when the step runs, so a handler set after this call still hears of it.
    queue_.Post([this, shown] {
        if (visibility_)
            visibility_(shown);
    });
}

}  // namespace platform
