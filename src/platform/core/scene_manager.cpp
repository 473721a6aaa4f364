#include "platform/core/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log("scene \"" + name + "\" is not registered");
        return false;
    }
    requested_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!Has(name)) {
        Log("scene \"" + name + "\" is not registered");
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    async_.push_back(op);
    return op;
}

int SceneManager::AddActiveSceneChangedListener(ChangedListener l) {
    listeners_[nextListener_] = std::move(l);
    return nextListener_++;
}

void SceneManager::RemoveActiveSceneChangedListener(int id) {
    listeners_.erase(id);
}

void SceneManager::ProcessLoads() {
    // A background load is "loaded" one frame after the request and then waits at 0.9 for
    // permission to activate. Over a copy: a scene's builder or its components may ask for the
    // next load, which then waits for a later frame.
    const auto pending = async_;
    for (const auto& op : pending) {
        if (op->progress_ < 0.9f) {
            op->progress_ = 0.9f;
            continue;
        }
        if (!op->allowSceneActivation)
            continue;
        std::erase(async_, op);
        Activate(op->scene_);
        op->progress_ = 1;
        op->done_ = true;
    }
    if (!requested_.empty()) {
        std::string name = std::move(requested_);
        requested_.clear();
        Activate(name);
    }
}

void SceneManager::Activate(const std::string& name) {
    const std::string from = active_;
    world_.UnloadSceneObjects();
    active_ = name;
    {
        World::Batch batch(world_);
        builders_[name](world_);
    }
    auto listeners = listeners_;
    for (auto& [id, l] : listeners)
        l(from, name);
}

}  // namespace platform
