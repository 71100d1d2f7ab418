// The world: owner of every object, the clock, scheduled calls, routines, the
// engine's services and the systems (pointer input, tweens) that plug into a frame.
//
// --- The frame ---
// World::advance(seconds) moves game time on by `seconds` and runs exactly one frame:
//   1. the fixed steps that fell due (0.02 s each, 50 a second): fixedUpdate on every
//      started, active and enabled component, with time() reading the fixed time;
//   2. systems' input phase: the pointer events queued since the last frame;
//   3. start() for every active and enabled component that has not started, then
//      update() on every started, active and enabled component (creation order);
//   4. work posted to the main-thread queue, due scheduled calls (in due order, ties
//      in the order they were made), routines whose wait is over, then systems' late
//      phase (tweens);
//   5. end of frame: routines waiting for it, systems' end phase, then the deferred
//      destruction of objects and components.
// Something made or activated during a phase is seen by the next pass of that phase:
// a component added in update() starts in the next frame; a call scheduled with delay
// 0 from a scheduled call runs in the next frame (from update(), in this frame's phase 4).
//
// --- The component lifecycle ---
//   created (constructor; gameObject() is usable)
//   -> awake()    at once if its object is active in the hierarchy, else on first activation
//   -> onEnable() whenever it becomes active and enabled
//   -> start()    once, in phase 3 of the first frame in which it is active and enabled
//   -> update() / fixedUpdate() while active and enabled
//   -> onDisable() whenever it stops being active and enabled (deactivation, setEnabled(false),
//      destruction); deactivating its object also stops its routines
//   -> onDestroy() once, at the end of the frame in which destroy was called, if awake ran.
// Destroying a component cancels its scheduled calls and its routines.
#pragma once

#include "platform/engine/Calendar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class Resources;

// A piece of the scene that can be built many times: a name and a function that
// fills in the new object (its components, children and layout).
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Something that takes part in every frame without being a component (pointer
// input, tweens). Made on first use by World::system<T>().
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void onInput() {}                          // frame phase 2
    virtual void onLateUpdate() {}                     // frame phase 4, after routines
    virtual void onEndOfFrame() {}                     // frame phase 5, before destruction
    virtual void onObjectDestroyed(GameObject&) {}     // an object is about to be freed
    virtual bool wantsFrames() const { return false; } // has work in the next frame (a tween runs)
};

// The window the canvas is shown in. Layout never reads its pixel size: the portrait
// canvas is always 750 x 1334 units and the window only scales and letterboxes it, so
// a landscape or maximised window shows exactly the portrait layout.
struct ScreenInfo {
    float width = 750, height = 1334;                  // pixels of the screen or window
    Rect safeArea{0, 0, 750, 1334};                    // pixels, y up
    float dpi = 160;
    static constexpr Vec2 canvas{750, 1334};           // the design canvas every layout reads
};

struct WorldConfig {
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;                     // empty: nothing is written to disk
    std::filesystem::path assetsDir;                   // where resources are read from
    bool logToStderr = true;
    bool logToFile = false;                            // "tavoro.log" in the data folder
    DateTime utc{2026, 1, 1, 0, 0, 0};                 // calendar time at game time 0
    int localOffsetSeconds = 0;
};

struct RoutineRecord {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Weak<Component> ownerRef;
    Routine top;
    std::coroutine_handle<> resume;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
    std::function<bool()> condition;
    bool running = false; // being resumed right now
    bool finished = false;
};

class World {
  public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world now running (there is one at a time); nullptr when none.
    static World* current();
    // Runs `reset` whenever a world is destroyed, once per key: static game classes
    // use it to drop what they hold, so each world starts clean.
    static void addResetHook(const std::string& key, std::function<void()> reset);

    // --- Objects ---
    GameObject& root() { return *root_; }              // the design canvas, 750 x 1334
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& tpl, GameObject* parent = nullptr);
    void destroy(GameObject& object);                  // deferred to the end of the frame
    void destroy(Component& component);                // deferred to the end of the frame
    GameObject* find(std::string_view path) { return root_->find(path); }
    GameObject* findDeep(std::string_view name) { return root_->findDeep(name); }

    // --- Clock ---
    void advance(double seconds);                      // one frame (see the top of this file); not from inside one
    double time() const { return inFixedStep_ ? fixedTime() : time_; }
    double unscaledFrameTime() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? float(kFixedStep) : deltaTime_; }
    double fixedTime() const { return double(fixedSteps_) * kFixedStep; }
    static constexpr double kFixedStep = 0.02;
    float fixedDeltaTime() const { return float(kFixedStep); }
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t fixedStepCount() const { return fixedSteps_; }
    bool inFixedStep() const { return inFixedStep_; }
    bool inFrame() const { return inFrame_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // --- Calendar ---
    Calendar& calendar() { return calendar_; }
    DateTime utcNow() const { return calendar_.utcAt(time_); }
    DateTime localNow() const { return calendar_.localAt(time_); }
    void setUtcNow(DateTime utc) { calendar_.setUtc(utc, time_); }
    void setLocalOffset(int seconds) { calendar_.setLocalOffset(seconds); }

    // --- Services ---
    Random& random() { return random_; }
    Log& log() { return log_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Resources& resources() { return *resources_; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    const WorldConfig& config() const { return config_; }
    ScreenInfo& screen() { return screen_; }
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v; }

    // --- Systems ---
    template <class T> T& system() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T> T* findSystem() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // --- Routines (for Component and RoutineHandle) ---
    RoutineHandle startRoutine(Component& owner, Routine routine);
    bool routineRunning(std::uint64_t id) const;
    void stopRoutine(std::uint64_t id);
    void stopRoutinesOf(const Component& owner);
    size_t routineCount() const;

    // --- Sleeping (for the app's loop) ---
    // Game seconds until the world next has work of its own: 0 while a system wants
    // frames (tweens, queued input), work is posted, or a routine waits for the next
    // frame or its end; else
    // the time to the next scheduled call, timed routine or wakeAt; infinity when
    // nothing is due. Components that change what is drawn in update() keep the loop
    // awake by that change; a loop may sleep this long once the picture stands still.
    double secondsUntilWork() const;
    // Something will change at game time `t` with no call or routine to show for it
    // (a fade that starts after a delay, checked in fixedUpdate): a sleeping loop
    // wakes for it. Times already past are ignored.
    void wakeAt(double t);

    // --- Scheduled calls (for Component) ---
    void scheduleCall(Component& owner, std::string key, std::function<void()> fn, double delay, double rate);
    void cancelCalls(const Component& owner, const std::string* key); // nullptr: all of that owner
    bool hasCall(const Component& owner, const std::string& key) const;

  private:
    friend class GameObject;
    friend class Component;
    friend class RoutineHandle;
    static bool isLive(const World* world); // not yet destroyed (a handle may outlive its world)
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    struct Call {
        Component* owner;
        Weak<Component> ownerRef;
        std::string key;
        std::function<void()> fn;
        double due;
        double rate;
        std::uint64_t seq;
        bool cancelled = false;
    };

    void registerComponent(Component& c);
    void runFixedStep();
    void runStartAndUpdate();
    void runCalls();
    void runRoutines(bool endOfFrame);
    void resume(RoutineRecord& r);
    void flushDestroyed();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void retire(Component& c); // tells a dying component and unregisters it; it is freed by its owner
    void compact();

    WorldConfig config_;
    Log log_;
    Random random_;
    MainThreadQueue mainThread_;
    Calendar calendar_;
    ScreenInfo screen_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<GameObject> root_;
    std::vector<Component*> components_;      // creation order; nullptr once freed
    // The same order, for the frame's passes: those not yet started, and those that
    // may have an update or a fixed update (a class with neither drops out).
    std::vector<size_t> unstarted_;   // places in components_
    std::vector<Component*> ticking_; // nullptr once freed
    size_t freedTicking_ = 0;
    bool idleFound_ = false; // one in ticking_ turned out to have neither
    std::vector<SystemEntry> systems_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::vector<Weak<GameObject>> pendingObjects_;
    std::vector<Weak<Component>> pendingComponents_;
    std::vector<double> wakes_;               // asked-for wake times, not yet reached
    double time_ = 0;
    float deltaTime_ = 0;
    std::uint64_t fixedSteps_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t callSeq_ = 0;
    int targetFrameRate_ = 60;
    float masterVolume_ = 1;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    size_t freedSinceCompact_ = 0;
    bool inRoutinePass_ = false; // runRoutines is walking the list: stopping must not erase
};

} // namespace platform
