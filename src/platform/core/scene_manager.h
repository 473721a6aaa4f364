#pragma once
// Scenes by name. A scene is a builder that creates its objects; loading a scene destroys every
// object not marked to survive scene loads and runs the builder. Loads happen at the end of the
// frame in which they were asked for.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class World;

// A background load. Its progress stops at 0.9 until allowSceneActivation is set.
class AsyncOperation {
  public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(World&)>;
    using ChangedListener = std::function<void(const std::string& from, const std::string& to)>;

    explicit SceneManager(World& world) : world_(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    // False (and a log line) for an unknown scene.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return active_; }

    int AddActiveSceneChangedListener(ChangedListener listener);
    void RemoveActiveSceneChangedListener(int id);

    // Called by the world at the end of each frame.
    void ProcessLoads();

  private:
    void Activate(const std::string& name);

    World& world_;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string requested_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::map<int, ChangedListener> listeners_;
    int nextListener_ = 1;
};

}  // namespace platform
