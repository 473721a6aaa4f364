#pragma once
// Scene objects: name, tag, active flag, a transform in a parent/child hierarchy with ordered
// children, and components. Objects are owned by their World; code keeps Ref<GameObject>.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component_cast.h"
#include "platform/core/life.h"
#include "platform/core/math.h"

namespace platform {

class Component;
class World;

namespace detail {
// Whether T's Update (LateUpdate) is its own or a base's below Component rather than
// Component's empty one: the frame loop calls only those. One this cannot see counts as own.
template <class T>
constexpr bool OwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OwnLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

class GameObject : public Trackable {
  public:
    GameObject(World& world, std::string name, std::uint64_t id);
    ~GameObject() override;

    World& world() const { return *world_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    // Active flags. An object is active in the hierarchy when it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Destroy is deferred to the end of the frame; this tells it is coming.
    bool IsDestroyPending() const { return destroyPending_; }
    bool survivesSceneLoad() const;

    // Transform. Rotation is about z in degrees. World values combine the parents'.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void SetPosition(Vec3 world_position);
    float rotation() const;
    void SetRotation(float world_degrees);
    Vec3 lossyScale() const;
    // Maps a point from this object's local space to world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world_point) const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or a path of names separated by '/'; inactive children are found too.
    GameObject* Find(std::string_view path) const;
    GameObject* root();
    bool IsChildOf(const GameObject* ancestor) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c),
               {detail::ComponentClassOf<T>(), detail::OwnUpdate<T>(), detail::OwnLateUpdate<T>()});
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        return FindComponent<T>([](const T&) { return true; });
    }
    // The first component that is a T and that `accept` takes, without making a list.
    template <class T, class Accept>
    T* FindComponent(const Accept& accept) const {
        auto& table = detail::CastTable::ThisThread();
        for (auto& c : components_)
            if (T* t = CastComponent<T>(table, c.get()); t && !IsRemoved(c.get()) && accept(*t))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        auto& table = detail::CastTable::ThisThread();
        for (auto& c : components_)
            if (T* t = CastComponent<T>(table, c.get()); t && !IsRemoved(c.get()))
                out.push_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto* ch : children_)
            ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    struct ComponentKind {
        std::uint32_t componentClass;
        bool updates;  // has an Update (LateUpdate) other than the empty one
        bool lateUpdates;
    };
    void Attach(std::unique_ptr<Component> c, ComponentKind kind);
    static bool IsRemoved(const Component* c);  // inline in component.h
    void PropagateActive(bool was_active);

    World* world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;  // inside the world's teardown of its tree: no more reparenting
    bool persistent_ = false;  // moved to the persistent root: survives scene loads
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
