/*
 * Keeps a list of named states and one running time, and hands the current state's function a
 * position within its pass. Playing, rewinding, seeking and the per-frame update all change the
 * time first, then apply the state at once, so the object never waits a frame to show the change.
 */
#include "platform/ui/Animation.h"

#include "platform/engine/World.h"

#include <cmath>

namespace platform {

void Animation::addState(AnimationState state) {
    // A state of the same name is replaced in its place; the current name and time stay as they
    // are.
    for (auto& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
    if (current_.empty()) current_ = states_.front().name, time_ = 0;
}

bool Animation::hasState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return true;
    return false;
}

const AnimationState* Animation::state() const {
    for (auto& s : states_)
        if (s.name == current_) return &s;
    return nullptr;
}

void Animation::play(const std::string& name) {
    if (!hasState(name)) {
        world().log().warning("Animation: no state \"" + name + "\" on " + gameObject().path());
        return;
    }
    current_ = name;
    time_ = 0;
    applyNow();
}

void Animation::rewind() {
    time_ = 0;
    applyNow();
}

float Animation::normalizedTime() const {
    const AnimationState* s = state();
    // A length of zero or less reads as 0, which also avoids the division.
    if (!s || s->length <= 0) return 0;
    return float(time_ / s->length);
}

void Animation::setNormalizedTime(float t) {
    if (const AnimationState* s = state()) time_ = double(t) * s->length;
    applyNow();
}

void Animation::applyNow() {
    const AnimationState* s = state();
    if (!s || !s->apply) return;
    // With length 2 and time 5 this is 2.5: a looping state is applied at 0.5, a held one at 1.
    float n = normalizedTime();
    // A looping state repeats its pass; a held one stays on its last frame. The
    // normalised time itself keeps counting in both, so callers can count passes.
    float within = s->loop ? n - std::floor(n) : (n > 1 ? 1.f : n);
    s->apply(gameObject(), within);
}

void Animation::start() {
    applyNow();
}

void Animation::update() {
    time_ += double(world().deltaTime()) * speed_;
    applyNow();
}

} // namespace platform
