/*
 * Advances tweens and sequences once per late update by turning world time into a local time for
 * each core. TweenSystem owns the list and steps its top-level entries; a sequence steps its own
 * parts, which the system therefore skips. Handles share the cores, so a handle may outlast the
 * system's entry and then sees a finished core. Callbacks can kill or add tweens in the middle of
 * a step, which is why the finished flag is tested again after they run and the list is walked by
 * index.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace detail {

// Game time is a sum of frame lengths; six frames of 0.1 s may add up to a hair under
// 0.6. A tween that is that close to its end has ended.
constexpr double kTimeSlack = 1e-9;

const GameObject* objectOf(const GameObject& o) {
    return &o;
}
// Resolving a component to its owner lets killTweensOf and onObjectDestroyed match its tweens by
// object.
const GameObject* objectOf(const Component& c) {
    return &c.gameObject();
}

std::shared_ptr<TweenCore> makeCore(World& world, LifeToken& life, const GameObject* object,
                                    double duration) {
    auto core = std::make_shared<TweenCore>();
    core->world = &world;
    core->life = life.watch();
    core->hasTarget = true;
    core->targetObject = object;
    core->duration = std::max(0.0, duration);
    return core;
}

// Ends the core and its parts without running a completion callback.
void TweenCore::kill() {
    finished = true;
    for (auto& c : children)
        c->kill();
}

void TweenCore::finish(bool runCallback) {
    if (finished) return;
    // Set before the callback runs, so a callback that kills or completes this same tween finds it
    // finished and cannot run itself again.
    finished = true;
    if (runCallback && completed) completed();
}

// `local` is the time in seconds since the delay ended, negative while still waiting. Returns true
// once the core is finished.
bool TweenCore::stepTo(double local) {
    if (finished) return true;
    if (!alive()) {
        kill(); // its target is gone: stop without touching it
        return true;
    }
    if (local + kTimeSlack < 0) return false;
    local = std::max(local, 0.0);
    if (isSequence) {
        for (size_t i = 0; i < children.size(); ++i) {
            TweenCore& c = *children[i];
            // A part placed at 1 s with a delay of 0.2 s is at 0.3 s when the sequence is at 1.5
            // s.
            double childLocal = local - childStart[i] - c.delay;
            if (childLocal + kTimeSlack >= 0) c.stepTo(std::max(childLocal, 0.0));
            if (finished) return true; // a part's callback killed the sequence: nothing more runs
        }
        // Callbacks come after the parts, so they see the values of this step. One long frame may
        // pass several; they run in the order they were added.
        for (size_t i = 0; i < callbacks.size(); ++i)
            if (!callbackDone[i] && local + kTimeSlack >= callbackAt[i]) {
                // Marked first, so a callback that steps the sequence again, say by completing it,
                // is not repeated.
                callbackDone[i] = true;
                if (callbacks[i]) callbacks[i]();
                if (finished) return true;
            }
        if (updated) updated();
        if (finished) return true;
        if (local + kTimeSlack >= duration) {
            for (auto& c : children)
                c->kill(); // only endless parts are still running
            finish(true);
        }
        return finished;
    }
    // Waits for the first step past the delay, so begin sees the state of that moment and not of
    // the tween's creation.
    if (!begun) {
        begun = true;
        if (begin) begin();
    }
    // Zero durations must leave here, as the code below divides by duration. The end value is
    // applied as exactly 1, past the easing curve.
    if (duration <= 0 || local + kTimeSlack >= totalLength()) {
        if (apply) apply(1, true);
        if (updated) updated();
        finish(true);
        return true;
    }
    // With a duration of 0.5 and local at 1.2, pass is 2 and t is (1.2 - 1.0) / 0.5 = 0.4.
    double pass = std::floor(local / duration);
    float t = float((local - pass * duration) / duration);
    loopsDone = int(pass);
    if (apply) apply(evaluateEase(ease, t), false);
    if (updated) updated();
    return false;
}

} // namespace detail

// --- Tween handle ---

Tween& Tween::setEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    if (core_) core_->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops) {
    // Zero counts as one pass; a negative number means endless.
    if (core_) core_->loops = loops == 0 ? 1 : loops;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (core_) core_->completed = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (core_) core_->updated = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (!core_ || core_->finished) return;
    // Completing jumps to the end and runs the callbacks; if the target is gone it falls through
    // to the plain kill.
    if (complete && core_->alive()) {
        detail::TweenCore& c = *core_;
        if (c.isSequence) {
            // Stepping to the full duration also ends the parts and runs the callbacks not reached
            // yet.
            c.stepTo(c.duration);
        } else if (c.loops < 0) { // an endless tween completes on its end value
            if (!c.begun && c.begin) c.begin();
            c.begun = true;
            if (c.apply) c.apply(1, true);
            c.finish(true);
        } else {
            c.stepTo(c.totalLength());
        }
    }
    core_->kill();
}

void Tween::pause() {
    if (core_ && core_->world && !core_->finished && core_->pausedAt < 0)
        core_->pausedAt = core_->world->time();
}

void Tween::play() {
    if (!core_ || !core_->world || core_->pausedAt < 0) return;
    // Shifts the start by the length of the pause: started at 2, paused at 5 and resumed at 9, it
    // gets start 6, so elapsed is 3 before and after.
    core_->startTime += core_->world->time() - core_->pausedAt;
    core_->pausedAt = -1;
}

bool Tween::isActive() const {
    return core_ && !core_->finished && core_->alive();
}
bool Tween::isPlaying() const {
    return isActive() && core_->pausedAt < 0;
}
double Tween::duration() const {
    return core_ ? core_->duration : 0;
}
double Tween::elapsed() const {
    if (!core_ || !core_->world || core_->startTime < 0) return 0;
    double now = core_->pausedAt >= 0 ? core_->pausedAt : core_->world->time();
    // Includes the delay, because startTime is the moment of adding.
    return now - core_->startTime;
}

// --- System ---

TweenSystem::~TweenSystem() {
    // The world is going: a Tween handle kept beyond it must not reach for its clock.
    auto forget = [](auto& self, detail::TweenCore& c) -> void {
        c.world = nullptr;
        c.finished = true;
        for (auto& child : c.children) self(self, *child);
    };
    for (auto& c : tweens_) forget(forget, *c);
}

Tween TweenSystem::add(std::shared_ptr<detail::TweenCore> core) {
    core->world = &world_;
    core->startTime = world_.time();
    tweens_.push_back(core);
    return Tween(std::move(core));
}

size_t TweenSystem::activeCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](auto& c) { return !c->finished && !c->inSequence && c->alive(); }));
}

void TweenSystem::onLateUpdate() {
    double now = world_.time();
    // Tweens made by a callback are stepped in this pass too (from their time 0).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, because a callback that adds a tween may reallocate tweens_.
        std::shared_ptr<detail::TweenCore> c = tweens_[i];
        if (c->finished || c->inSequence || c->pausedAt >= 0) continue;
        c->stepTo(now - c->startTime - c->delay);
    }
    // Erasing waits until the loop is over, so that its indexes stay valid.
    std::erase_if(tweens_, [](auto& c) { return c->finished; });
}

int TweenSystem::killTweensOf(const GameObject& object, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto c = tweens_[i];
        // Parts are passed over here and not counted; they are ended through their sequence.
        if (c->finished || c->inSequence || c->targetObject != &object) continue;
        Tween(c).kill(complete);
        ++n;
    }
    return n;
}

void TweenSystem::killAll(bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i)
        if (!tweens_[i]->inSequence) Tween(tweens_[i]).kill(complete);
}

void TweenSystem::onObjectDestroyed(GameObject& object) {
    // The object is about to be freed: its tweens (and those of its components) stop
    // now, before any of them could touch it.
    for (auto& c : tweens_) {
        // Runs no callbacks, so tweens_ cannot change under this range loop.
        if (c->targetObject == &object) c->kill();
        for (auto& child : c->children)
            if (child->targetObject == &object) child->kill();
    }
}

// --- Sequence ---

Sequence::Sequence(World& world) {
    auto core = std::make_shared<detail::TweenCore>();
    core->isSequence = true;
    core->hasTarget = false;
    // The clock starts here and the next late update already steps the sequence, so add its parts
    // before then.
    handle_ = TweenSystem::of(world).add(core);
}

void Sequence::place(double at, Tween& tween) {
    auto& seq = *handle_.core_;
    // A sequence placed in itself would make the recursion in stepTo and kill endless.
    if (!tween.core_ || tween.core_ == handle_.core_) return;
    tween.core_->inSequence = true;
    seq.children.push_back(tween.core_);
    seq.childStart.push_back(at);
    // Length, delay and loops are read now, so set them before placing. At 1 s, with a delay of
    // 0.5 and a length of 2, the part ends at 3.5.
    double length = tween.core_->isSequence ? tween.core_->duration : tween.core_->totalLength();
    if (tween.core_->loops < 0) length = 0; // an endless part does not stretch the sequence
    end_ = std::max(end_, at + tween.core_->delay + length);
    seq.duration = std::max(seq.duration, end_);
}

Sequence& Sequence::append(Tween tween) {
    // Remembered for join: if the end is at 2, the appended tween and those joined to it start at
    // 2.
    lastStart_ = end_;
    place(end_, tween);
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::insert(double at, Tween tween) {
    place(std::max(0.0, at), tween);
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    // A join after an interval starts with the gap, not behind it: after 1 s of tweens and a 0.5 s
    // interval, it starts at 1.
    lastStart_ = end_;
    end_ += std::max(0.0, seconds);
    handle_.core_->duration = std::max(handle_.core_->duration, end_);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    auto& seq = *handle_.core_;
    seq.callbacks.push_back(std::move(fn));
    // Fixed at the present end; parts added later do not move it.
    seq.callbackAt.push_back(end_);
    seq.callbackDone.push_back(false);
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
    handle_.onComplete(std::move(fn));
    return *this;
}

double Sequence::duration() const {
    return handle_.core_ ? handle_.core_->duration : 0;
}

} // namespace platform
