/*
 * Runs the tree of game objects: ownership, search, activity and layout. A parent owns its
 * children, and their order in its list is the sibling order. Every object caches whether it and
 * all its ancestors are active, and attaching, switching or moving keeps that cache and the
 * component hooks in step. Sizes and transforms are not cached but worked out through the parent
 * chain on each call.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->registerComponent(ref);
    // On an inactive object awake() waits for the first activation, in refreshActive().
    if (activeInHierarchy_) {
        ref.awoken_ = true;
        ref.awake();
        // Read afresh, since awake() may have disabled the component, switched the object off or
        // begun its destruction.
        if (ref.enabled_ && activeInHierarchy_ && !ref.destroying_) {
            ref.notifiedEnabled_ = true;
            ref.onEnable();
        }
    }
    return ref;
}

void GameObject::setParent(GameObject& parent, int index) {
    if (&parent == parent_ && index < 0) {
        setAsLastSibling();
        return;
    }
    // Climbs from the new parent to the top; meeting this object on the way means the move would
    // close a loop. The climb starts at the parent itself, so an object cannot become its own
    // child either.
    for (const GameObject* p = &parent; p; p = p->parent_)
        if (p == this) {
            world_->log().error("setParent: " + name_ + " cannot become a child of its own descendant " +
                                parent.name_);
            return;
        }
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        // Moved out before the erase, which would otherwise delete the object along with its slot.
        self = std::move(*it);
        siblings.erase(it);
    }
    parent_ = &parent;
    auto& siblings = parent.children_;
    if (index < 0 || size_t(index) >= siblings.size()) siblings.push_back(std::move(self));
    else siblings.insert(siblings.begin() + index, std::move(self));
    // Comes last, so hooks that run because of the move already see the new parent.
    refreshActive(parent.activeInHierarchy_);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find_if(s.begin(), s.end(), [&](auto& c) { return c.get() == this; }) - s.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find_if(s.begin(), s.end(), [&](auto& c) { return c.get() == this; });
    auto self = std::move(*it);
    s.erase(it);
    // The index counts without this object: moving A to 1 in A B C leaves B C, then gives B A C.
    if (index < 0 || size_t(index) >= s.size()) s.push_back(std::move(self));
    else s.insert(s.begin() + index, std::move(self));
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroying_) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "/a//b" means "a/b" and an empty path gives this object. Each step
// takes the first live child of that name and does not go back to try a later namesake.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = part.empty() ? at : at->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Depth first: a child's whole subtree is searched before its next sibling. A child being
// destroyed hides everything below it.
GameObject* GameObject::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->destroying_) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* g = c->findDeep(name)) return g;
    }
    return nullptr;
}

std::string GameObject::path() const {
    // The topmost object's name is left out, so the result can be handed to find() on that object.
    if (!parent_) return "";
    std::string up = parent_->path();
    return up.empty() ? name_ : up + "/" + name_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes activity below a change and calls the hooks of every component whose
// state changed: parents before children on activation, and the same on deactivation.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Nothing below can change when this value does not, so switching a child of an inactive
    // parent only stores its own flag.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The list may grow while hooks run (a hook adds a component); index, don't iterate.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A hook switched this object again (an onDisable that reactivates it): that
        // nested change has brought every component and child to the new state.
        if (activeInHierarchy_ != now) return;
        Component& c = *components_[i];
        if (c.destroying_) continue;
        if (now) {
            if (!c.awoken_) {
                // Marked before the call, so a nested change from inside awake() cannot run it a
                // second time.
                c.awoken_ = true;
                c.awake();
            }
            if (c.enabled_ && activeInHierarchy_ && !c.notifiedEnabled_) {
                c.notifiedEnabled_ = true;
                c.onEnable();
            }
        } else {
            // Routines stop for disabled components as well, whether or not an onDisable() is due.
            world_->stopRoutinesOf(c);
            if (c.notifiedEnabled_) {
                c.notifiedEnabled_ = false;
                c.onDisable();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->refreshActive(activeInHierarchy_);
    }
}

// --- Layout ---

Vec2 GameObject::parentSize() const {
    if (!parent_) return {world_->root().rect().sizeDelta};
    return parent_->size();
}

Vec2 GameObject::size() const {
    if (!parent_) return rect_.sizeDelta;
    Vec2 ps = parentSize();
    // The anchors take a share of the parent and sizeDelta adds to it: anchors 0 to 1 in a parent
    // 200 wide with sizeDelta -20 give 180. Equal anchors leave sizeDelta alone as the size.
    return {(rect_.anchorMax.x - rect_.anchorMin.x) * ps.x + rect_.sizeDelta.x,
            (rect_.anchorMax.y - rect_.anchorMin.y) * ps.y + rect_.sizeDelta.y};
}

Rect GameObject::localRect() const {
    Vec2 s = size();
    // The pivot is the local origin: width 100 with pivot 0.5 runs from -50 to 50.
    return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

Affine2 GameObject::localToParent() const {
    Vec2 local = rect_.anchoredPosition;
    if (parent_) {
        Rect pr = parent_->localRect();
        Vec2 s = size();
        // the anchor reference point for this pivot, inside the parent's rectangle
        float ax = rect_.anchorMin.x + (rect_.anchorMax.x - rect_.anchorMin.x) * rect_.pivot.x;
        float ay = rect_.anchorMin.y + (rect_.anchorMax.y - rect_.anchorMin.y) * rect_.pivot.y;
        (void)s;
        // Measured from the parent's pivot: in a parent 200 wide with pivot 0.5, ax 0.75 gives
        // -100 + 150 = 50, before anchoredPosition is added.
        local = Vec2{pr.x + ax * pr.width, pr.y + ay * pr.height} + rect_.anchoredPosition;
    }
    // Applied from right to left: scale, then turn about the pivot, then move.
    return Affine2::translate(local) * Affine2::rotateDegrees(rect_.rotation) *
           Affine2::scale({rect_.scale.x, rect_.scale.y});
}

Affine2 GameObject::localToCanvas() const {
    Affine2 m = localToParent();
    // Each ancestor multiplies from the left, so the object's own transform acts first and the
    // topmost one last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->localToParent() * m;
    return m;
}

Vec2 GameObject::position() const { return localToCanvas().apply({0, 0}); }

void GameObject::setPosition(Vec2 canvasPoint) {
    Vec2 now = position();
    if (!parent_) {
        rect_.anchoredPosition = rect_.anchoredPosition + (canvasPoint - now);
        return;
    }
    Affine2 parentToCanvas = parent_->localToCanvas();
    // Under a parent scaled to nothing every position lands on one point: keep the
    // layout value, so the object is where it was once the parent grows again.
    if (parentToCanvas.determinant() == 0) return;
    Affine2 toParent = parentToCanvas.inverse();
    // Taking the difference of two mapped points cancels the parent's own offset: under a parent
    // scaled by 2, a canvas move of 10 adds 5 to anchoredPosition.
    Vec2 delta = toParent.apply(canvasPoint) - toParent.apply(now);
    rect_.anchoredPosition = rect_.anchoredPosition + delta;
}

Vec2 GameObject::canvasCenter() const { return localToCanvas().apply(localRect().center()); }

bool GameObject::containsCanvasPoint(Vec2 p) const {
    // a rectangle scaled to nothing (on any axis, here or above) covers no point
    Affine2 m = localToCanvas();
    if (m.determinant() == 0) return false;
    // Testing in local space lets a plain rectangle check serve for turned and scaled objects too.
    Vec2 local = m.inverse().apply(p);
    return localRect().contains(local);
}

} // namespace platform
