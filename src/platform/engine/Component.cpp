/*
 * Gives a component its owner during construction, tracks its enabled state, and passes scheduled
 * calls and routines on to the world. The owner comes from a thread-local that holds while a
 * ConstructionScope lives, so derived constructors need not take it as a parameter.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <cassert>

namespace platform {

namespace {
thread_local GameObject* constructingOwner = nullptr;
}

Component::ConstructionScope::ConstructionScope(GameObject* owner) : previous(constructingOwner) {
    constructingOwner = owner;
}
// Put back rather than cleared, so scopes can nest when one component's constructor leads to
// another's.
Component::ConstructionScope::~ConstructionScope() { constructingOwner = previous; }

Component::Component() : owner_(constructingOwner) {
    assert(owner_ && "Components are made with GameObject::addComponent<T>(...), not constructed directly");
}

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake() only the flag changes; GameObject reads it once awake() has run and calls
    // onEnable() then.
    if (!awoken_ || destroying_) return;
    if (enabled && owner_->activeInHierarchy() && !notifiedEnabled_) {
        // Set before the hook, so a nested setEnabled() inside it sees the new state.
        notifiedEnabled_ = true;
        onEnable();
    } else if (!enabled && notifiedEnabled_) {
        notifiedEnabled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && owner_->activeInHierarchy(); }

void Component::scheduleCall(std::string key, std::function<void()> fn, double delay, double rate) {
    world().scheduleCall(*this, std::move(key), std::move(fn), delay, rate);
}
void Component::cancelCalls(const std::string& key) { world().cancelCalls(*this, &key); }
bool Component::hasCall(const std::string& key) const { return world().hasCall(*this, key); }
void Component::cancelAllInvokes() { world().cancelCalls(*this, nullptr); }

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle& handle) { handle.stop(); }
void Component::stopAllRoutines() { world().stopRoutinesOf(*this); }

} // namespace platform
