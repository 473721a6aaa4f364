#pragma once
// Resources by path, relative to the resource roots: level texts ("Levels/Level" + n), sprites
// ("Sprites/Blocks/" + name, SVG or PNG), other files (sounds), and templates by name. A
// missing text or file is reported as absent (nullopt); a missing picture or template shows
// as a magenta square. Never a crash.

#include <functional>
#include <map>
#include <optional>
#include <set>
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
    // Cached; never null: a path with no .svg or .png (or a refused one) gives a stand-in marked
    // `missing`, drawn as a magenta square, after one log line per path.
    SpriteHandle LoadSprite(const std::string& path);

    // Templates: builders that make a ready object tree (inactive children included).
    using TemplateBuilder = std::function<GameObject*(World&, GameObject* parent)>;
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    // An empty builder removes the template.
    bool HasTemplate(const std::string& name) const {
        const auto it = templates_.find(name);
        return it != templates_.end() && it->second;
    }
    // Builds the template (its components wake once the whole tree exists). An unknown
    // template, or one whose builder makes nothing, gives a placeholder object of that name
    // showing a magenta square, after one log line per name; callers that need the template's
    // components find none on it.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

  private:
    // regularOnly: pass over names that are no regular file (a FIFO, a device); folders are
    // always passed over.
    std::optional<std::string> Find(const std::string& path,
                                    const std::vector<std::string>& extensions,
                                    bool regularOnly) const;

    GameObject* Placeholder(World& world, const std::string& name, GameObject* parent,
                            const char* why);

    std::vector<std::string> roots_;
    std::map<std::string, SpriteHandle> sprites_;
    std::map<std::string, TemplateBuilder> templates_;
    std::set<std::string> missingTemplates_;  // logged once each
};

// The resources of the current world (a world without them gets an empty set).
Resources& GetResources();

}  // namespace platform
