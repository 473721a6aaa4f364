#pragma once
// Resources by path, relative to the resource roots: level texts ("Levels/Level" + n), sprites
// ("Sprites/Blocks/" + name, SVG or PNG), other files (sounds), and templates by name. A
// missing resource is reported as absent (null / nullopt), never as a crash.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/render/sprite.h"

namespace platform {

class GameObject;
class World;

class Resources : public WorldSystem {
  public:
    // Roots are searched in order; the first holds the shipped resources.
    explicit Resources(std::vector<std::string> roots = {});
    void AddRoot(const std::string& root);
    const std::vector<std::string>& roots() const { return roots_; }

    // The file behind a resource path, trying each extension in order ("" = as given).
    std::optional<std::string> ResolveFile(const std::string& path,
                                           const std::vector<std::string>& extensions) const;
    // Text of "path" + ".json" / ".txt" / as given (folders are passed over); read as an outside
    // file (input_file.h): a name that is no regular file of at most 1 MiB is one log line and
    // nothing.
    std::optional<std::string> LoadText(const std::string& path) const;
    // Cached; null when no .svg or .png exists for the path.
    SpriteHandle LoadSprite(const std::string& path);

    // Templates: builders that make a ready object tree (inactive children included).
    using TemplateBuilder = std::function<GameObject*(World&, GameObject* parent)>;
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const { return templates_.count(name) > 0; }
    // Builds the template (its components wake once the whole tree exists); null if unknown.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

  private:
    // regularOnly: pass over names that are no regular file (a FIFO, a device); folders are
    // always passed over.
    std::optional<std::string> Find(const std::string& path,
                                    const std::vector<std::string>& extensions,
                                    bool regularOnly) const;

    std::vector<std::string> roots_;
    std::map<std::string, SpriteHandle> sprites_;
    std::map<std::string, TemplateBuilder> templates_;
};

// The resources of the current world (a world without them gets an empty set).
Resources& GetResources();

}  // namespace platform
