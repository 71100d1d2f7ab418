// The base of every behaviour. A component hangs on one GameObject and is called
// by the world in the order written down in World.h. Derive, override the hooks you
// need, and add it with GameObject::addComponent<T>(...). gameObject() is usable
// from the constructor on.
#pragma once

#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

namespace platform {

class GameObject;
class World;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    LifeToken& lifeToken() { return life_; }

    // --- Enabled state ---
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;           // enabled and its object active in the hierarchy
    bool isDestroying() const { return destroying_; }
    bool hasStarted() const { return started_; }

    // --- Lifecycle hooks (their order is in World.h) ---
    virtual void awake() {}        // once, when first its object is active
    virtual void onEnable() {}     // each time it becomes active and enabled
    virtual void onDisable() {}    // each time it stops being active and enabled
    virtual void start() {}        // once, before its first update
    // every frame while active and enabled (the empty one notes that there is none,
    // and the world stops asking)
    virtual void update() { noUpdate_ = true; }
    // every fixed step while active and enabled, once started (likewise)
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
    virtual void onDestroy() {}    // once, when destroyed (only if awake ran)

    // --- Scheduled calls: a member function after a delay in game seconds ---
    template <class T> void invoke(void (T::*fn)(), double delay) {
        scheduleCall(keyOf(fn), [this, fn] { (static_cast<T*>(this)->*fn)(); }, delay, -1);
    }
    template <class T> void invokeRepeating(void (T::*fn)(), double delay, double rate) {
        scheduleCall(keyOf(fn), [this, fn] { (static_cast<T*>(this)->*fn)(); }, delay, rate);
    }
    template <class T> void cancelInvoke(void (T::*fn)()) { cancelCalls(keyOf(fn)); }
    template <class T> bool isInvoking(void (T::*fn)()) const { return hasCall(keyOf(fn)); }
    void invokeFunction(std::string key, std::function<void()> fn, double delay) {
        scheduleCall(std::move(key), std::move(fn), delay, -1);
    }
    void cancelInvoke(const std::string& key) { cancelCalls(key); }
    void cancelAllInvokes();

    // --- Routines ---
    RoutineHandle startRoutine(Routine routine);   // runs it now up to its first wait
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

  protected:
    Component();

  private:
    friend class GameObject;
    friend class World;
    struct ConstructionScope {
        explicit ConstructionScope(GameObject* owner);
        ~ConstructionScope();
        GameObject* previous;
    };
    template <class F> static std::string keyOf(F fn) {
        std::string key(typeid(F).name());
        key.push_back('#');
        char bytes[sizeof(F)];
        std::memcpy(bytes, &fn, sizeof(F));
        key.append(bytes, sizeof(F));
        return key;
    }
    void scheduleCall(std::string key, std::function<void()> fn, double delay, double rate);
    void cancelCalls(const std::string& key);
    bool hasCall(const std::string& key) const;

    GameObject* owner_;
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool notifiedEnabled_ = false; // onEnable ran and onDisable has not yet
    size_t slot_ = size_t(-1);     // where the world lists it (World::components_)
    size_t tickSlot_ = size_t(-1); // and among those it may update (World::ticking_)
    bool noUpdate_ = false, noFixedUpdate_ = false; // the class has none
};

} // namespace platform
