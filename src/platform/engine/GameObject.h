// An object of the scene tree: a name, ordered children, an active flag, a layout
// rectangle and the components that give it behaviour. The world owns every object;
// a parent owns its children. Objects are made with World::createObject or from a
// Template, and removed with World::destroy (deferred to the end of the frame).
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class World;

// The layout rectangle, as a user-interface engine keeps it. Coordinates are design
// canvas units with y growing upwards. The anchors are fractions of the parent's
// rectangle; the pivot is a fraction of this rectangle; anchoredPosition is the
// pivot's offset from the anchor reference point; sizeDelta is the size beyond the
// anchors' span (equal to the size when both anchors are the same point).
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec3 scale{1, 1, 1};
    float rotation = 0; // degrees, counter-clockwise about the pivot

    void setAnchors(Vec2 a) { anchorMin = anchorMax = a; }
    void stretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}; } // fill the parent
};

class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- Identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    World& world() const { return *world_; }
    LifeToken& lifeToken() { return life_; }
    bool isDestroying() const { return destroying_; } // destroy() was called; gone at the end of the frame

    // --- Tree ---
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject& child(size_t index) const { return *children_[index]; }
    // Moves this object under `parent` at `index` (-1: last). Keeps its layout values.
    void setParent(GameObject& parent, int index = -1);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(-1); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    GameObject* findChild(std::string_view name) const;       // a direct child by name
    GameObject* find(std::string_view path) const;            // "a/b/c" below this object
    GameObject* findDeep(std::string_view name) const;        // first descendant by name, depth first
    std::string path() const;                                 // names from below the root, "a/b/c"

    // --- Activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- Layout ---
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    Vec2 size() const;                       // the rectangle's size, resolved against the parent
    Rect localRect() const;                  // own rectangle in own space (pivot at 0,0)
    Affine2 localToParent() const;           // into the parent's space (parent's pivot at 0,0)
    Affine2 localToCanvas() const;           // into design canvas points
    Vec2 position() const;                   // the pivot on the canvas
    void setPosition(Vec2 canvasPoint);      // moves the pivot there; nothing under a parent scaled to 0
    Vec2 canvasCenter() const;               // centre of the rectangle on the canvas
    bool containsCanvasPoint(Vec2 p) const;  // is p inside the (possibly rotated) rectangle?

    // --- Components ---
    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    GameObject(World& world, std::string name);
    Component& attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T> void collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    Vec2 parentSize() const;

    World* world_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    LifeToken life_;
};

} // namespace platform

#include "platform/engine/Component.h"

namespace platform {

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from platform::Component");
    Component::ConstructionScope scope(this);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
}

template <class T> void GameObject::collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    for (auto& ch : children_) {
        ch->collect(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collect(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collect(out, includeInactive, false);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace platform
