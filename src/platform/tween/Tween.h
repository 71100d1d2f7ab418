// Tweens: a value carried from where it stands to an end value over a duration of
// game seconds, after an optional delay, along an easing curve. The TweenSystem of the
// world advances them in its late phase (after routines). A tween reads its start value
// when its delay is over, lands exactly on its end value when its time is up, then
// runs its completion callback and is gone.
//
// A tween is bound to a target (an object or a component): when the target is
// destroyed the tween is killed silently. kill() ends it on request.
//
//     Tweens::scaleTo(frame, {1, 1, 1}, 0.8).setEase(Ease::OutBounce);
//     Tweens::fade(image, 0.5f, 0.5).onComplete([&] { ... });
//
// Tween is a handle: copies name the same tween; a default one names none and every
// call on it does nothing.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/engine/World.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct TweenCore;
}

class Tween {
  public:
    Tween() = default; // names no tween

    // --- Settings (before it starts; each returns the handle for chaining) ---
    Tween& setEase(Ease ease);         // the curve; OutQuad unless set
    Tween& setDelay(double seconds);   // game seconds before it starts
    Tween& setLoops(int loops); // passes in all; -1 = for ever. Each pass restarts from the start value
    Tween& onComplete(std::function<void()> fn); // after the last pass lands on the end value
    Tween& onUpdate(std::function<void()> fn);   // after every step

    // --- Control ---
    void
    kill(bool complete = false); // ends it now; with complete, jumps to the end first (and calls onComplete)
    void complete() { kill(true); } // jumps to the end and calls onComplete
    void pause();           // holds it where it is until play()
    void play();            // resumes a paused tween
    bool isActive() const;  // not yet finished or killed
    bool isPlaying() const; // active and not paused
    double duration() const; // seconds of one pass
    double elapsed() const; // seconds since it started, delay included
    bool valid() const { return core_ != nullptr; } // names a tween (finished or not)

  private:
    friend class TweenSystem;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : core_(std::move(c)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

namespace detail {
struct TweenCore {
    World* world = nullptr;
    std::weak_ptr<void> life;                 // the target's life token
    const GameObject* targetObject = nullptr; // for kill-by-object
    bool hasTarget = false;
    double delay = 0;
    double duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int loopsDone = 0;
    double startTime = -1; // game time it was first stepped
    double pausedAt = -1;  // >= 0 while paused
    bool begun = false;    // start value read
    bool finished = false;
    bool inSequence = false;     // driven by a sequence, not the system
    std::function<void()> begin; // reads the start value
    std::function<void(float eased, bool atEnd)> apply;
    std::function<void()> completed;
    std::function<void()> updated;
    std::vector<std::shared_ptr<TweenCore>> children; // a sequence's parts
    std::vector<double> childStart;                   // their start times in the sequence
    std::vector<std::function<void()>> callbacks;     // a sequence's callbacks
    std::vector<double> callbackAt;
    std::vector<bool> callbackDone;
    bool isSequence = false;
    bool alive() const { return !hasTarget || !life.expired(); }
    bool stepTo(double local);     // local time since the delay ended; true once finished
    void finish(bool runCallback); // marks it finished (and its parts), calling onComplete
    void kill();                   // finished without landing or callbacks (and its parts)
    double totalLength() const { return loops < 0 ? 1e300 : duration * loops; }
};
} // namespace detail

// The world's tween runner (made on first use).
class TweenSystem : public WorldSystem {
  public:
    explicit TweenSystem(World& world) : world_(world) {}
    ~TweenSystem() override; // handles that outlive the world then answer as finished
    static TweenSystem& of(World& world) { return world.system<TweenSystem>(); } // made on first use

    // A tween of any value: `get` reads the start value, `set` writes each step; `T` is
    // float, Vec2, Vec3 or Color. `target` supplies the life token (GameObject or Component).
    template <class T, class Target>
    Tween to(Target& target, std::function<T()> get, std::function<void(const T&)> set, T end,
             double duration);

    size_t activeCount() const; // tweens and sequences still running
    // Kills the tweens of an object and of its components; returns how many.
    int killTweensOf(const GameObject& object, bool complete = false);
    void killAll(bool complete = false); // every tween and sequence of the world

    void onLateUpdate() override;
    void onObjectDestroyed(GameObject& object) override;
    bool wantsFrames() const override { return activeCount() > 0; }

    // For Sequence and the factory: registers a prepared core.
    Tween add(std::shared_ptr<detail::TweenCore> core);
    World& world() { return world_; } // the world it runs in

  private:
    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

// A timeline of tweens: append puts a tween after everything so far, join runs it
// with the last appended one, insert at a given time. Its parts are driven by the
// sequence only (their own delays count within it).
class Sequence {
  public:
    explicit Sequence(World& world); // starts in this frame's late phase
    Sequence& append(Tween tween);                      // after everything so far
    Sequence& join(Tween tween);                        // with the last appended part
    Sequence& insert(double at, Tween tween);           // at `at` seconds in
    Sequence& appendInterval(double seconds);           // a pause after everything so far
    Sequence& appendCallback(std::function<void()> fn); // called when the timeline gets here
    Sequence& onComplete(std::function<void()> fn);     // after its whole length
    double duration() const;                            // seconds of the whole timeline
    Tween& handle() { return handle_; } // to kill, pause or query it
    void kill(bool complete = false) { handle_.kill(complete); } // as Tween::kill
    bool isActive() const { return handle_.isActive(); } // not yet finished or killed

  private:
    void place(double at, Tween& tween);
    Tween handle_;
    double end_ = 0;       // end of everything so far
    double lastStart_ = 0; // start of the last appended part
};

// --- Implementation of the template ---
namespace detail {
template <class T> T lerpValue(const T& a, const T& b, float t);
template <> inline float lerpValue(const float& a, const float& b, float t) {
    return a + (b - a) * t;
}
template <> inline Vec2 lerpValue(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
template <> inline Vec3 lerpValue(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
template <> inline Color lerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
std::shared_ptr<TweenCore> makeCore(World& world, LifeToken& life, const GameObject* object, double duration);
const GameObject* objectOf(const GameObject& o);
const GameObject* objectOf(const Component& c);
} // namespace detail

template <class T, class Target>
Tween TweenSystem::to(Target& target, std::function<T()> get, std::function<void(const T&)> set, T end,
                      double duration) {
    auto core = detail::makeCore(world_, target.lifeToken(), detail::objectOf(target), duration);
    auto start = std::make_shared<T>();
    core->begin = [get, start] { *start = get(); };
    core->apply = [set, start, end](float e, bool atEnd) {
        set(atEnd ? end : detail::lerpValue(*start, end, e));
    };
    return add(std::move(core));
}

} // namespace platform
