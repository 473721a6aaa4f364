#include "platform/resources/resources.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/input_file.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/image_size.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// No picture of ours comes near this; level texts keep to the input limit.
constexpr std::size_t kMaxPictureBytes = 16u << 20;

// Shown in log lines: control characters of an outside path would garble the log.
// A resource path is relative, uses '/' and never climbs out with "..".
bool IsSafeResourcePath(std::string_view p) {
    if (p.empty() || p.front() == '/')
        return false;
    for (unsigned char c : p)
        if (c < 0x20 || c == 0x7f || c == '\\')
            return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string_view::npos)
            end = p.size();
        if (p.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// True when `file` (after following links) lies inside `root`.
bool InsideRoot(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec)
        return false;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec)
        return false;
    auto ri = r.begin(), fi = f.begin();
    for (; ri != r.end(); ++ri, ++fi) {
        if (ri->empty())
            continue;  // a trailing separator on the root
        if (fi == f.end() || *ri != *fi)
            return false;
    }
    return true;
}

bool HasSpriteExtension(const std::string& p) {
    return p.ends_with(".svg") || p.ends_with(".png");
}

}  // namespace

Resources::Resources(std::vector<std::string> roots) {
    for (auto& r : roots)
        AddRoot(r);
}

void Resources::AddRoot(const std::string& root) {
    if (root.empty())
        return;
    roots_.push_back(root);
    // A new root may hold what was missing before.
    std::erase_if(sprites_, [](const auto& entry) { return entry.second->missing; });
}

std::optional<std::string> Resources::ResolveFile(
    const std::string& path, const std::vector<std::string>& extensions) const {
    return Find(path, extensions, true);
}

std::optional<std::string> Resources::Find(const std::string& path,
                                           const std::vector<std::string>& extensions,
                                           bool regularOnly) const {
    if (!IsSafeResourcePath(path)) {
        Log("Resources: refused the path \"" + OneLine(path) +
            "\": resource paths are relative and stay inside the resource folders");
        return std::nullopt;
    }
    // Each root in order; within a root, the extensions in order.
    for (const auto& root : roots_) {
        for (const auto& ext : extensions) {
            const fs::path candidate = fs::path(root) / (path + ext);
            std::error_code ec;
            const fs::file_status st = fs::status(candidate, ec);
            if (regularOnly
                    ? !fs::is_regular_file(st)
                    : fs::is_directory(st) || !fs::exists(fs::symlink_status(candidate, ec)))
                continue;
            if (!InsideRoot(root, candidate)) {
                Log("Resources: refused \"" + OneLine(path + ext) +
                    "\": it links to a file outside the resource folders");
                return std::nullopt;
            }
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    // A folder is no text and is passed over; anything else under the name is the text's file,
    // and the reader says why it is none.
    auto file = Find(path, {".json", ".txt", ""}, false);
    if (!file)
        return std::nullopt;
    InputFault fault;
    auto text = ReadInputFile(*file, &fault);
    if (!text)
        Log("Resources: cannot read " + OneLine(*file) + ": " + fault.reason);
    return text;
}

SpriteHandle Resources::LoadSprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end())
        return it->second;
    std::vector<std::string> extensions = {".svg", ".png"};
    if (HasSpriteExtension(path))
        extensions.push_back("");
    SpriteHandle handle;
    if (auto file = ResolveFile(path, extensions)) {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = path;
        sprite->file = *file;
        std::optional<Vec2> size;
        if (file->ends_with(".svg")) {
            if (auto text = ReadInputFile(*file, nullptr, kMaxPictureBytes))
                size = SvgPixelSize(*text);
        } else if (auto png = ReadInputFile(*file, nullptr, kMaxPictureBytes)) {
            size = PngPixelSize(*png);
        }
        if (size)
            sprite->pixelSize = *size;
        else
            Log("Resources: no picture size in " + *file + "; drawing it at " +
                std::to_string(static_cast<int>(sprite->pixelSize.x)) + " px");
        handle = std::move(sprite);
    } else {
        if (IsSafeResourcePath(path))  // a refused path has had its line
            Log("Resources: no sprite \"" + OneLine(path) + "\"; showing a magenta square");
        auto stand = std::make_shared<Sprite>();
        stand->path = path;
        stand->missing = true;
        handle = std::move(stand);
    }
    // Misses are remembered too, so a missing picture costs one look and one log line.
    sprites_[path] = handle;
    return handle;
}

void Resources::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

GameObject* Resources::Instantiate(const std::string& name, GameObject* parent) {
    World& world = parent ? parent->world() : World::Current();
    auto it = templates_.find(name);
    if (it == templates_.end() || !it->second)
        return Placeholder(world, name, parent, "");
    // A copy: the builder may register templates while it runs.
    const TemplateBuilder builder = it->second;
    GameObject* made = nullptr;
    {
        World::Batch batch(world);
        made = builder(world, parent);
    }
    return made ? made : Placeholder(world, name, parent, " (its builder made nothing)");
}

GameObject* Resources::Placeholder(World& world, const std::string& name, GameObject* parent,
                                   const char* why) {
    if (missingTemplates_.insert(name).second)
        Log("Resources: no template \"" + OneLine(name) + "\"" + why +
            "; showing a magenta square");
    GameObject* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    auto stand = std::make_shared<Sprite>();
    stand->path = name;
    stand->missing = true;
    r->sprite = std::move(stand);
    r->size = {0.5f, 0.5f};  // about a cell
    return o;
}

Resources& GetResources() {
    if (!World::HasCurrent()) {
        thread_local Resources noWorld;
        return noWorld;
    }
    World& world = World::Current();
    if (auto* r = world.GetSystem<Resources>())
        return *r;
    return *world.AddSystem<Resources>();
}

}  // namespace platform
