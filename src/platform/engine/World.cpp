#include "platform/engine/World.h"

#include "platform/resources/Resources.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <unordered_set>

namespace platform {

namespace {
// Every world alive, oldest first; the newest is the current one. Worlds may go in
// any order (a test's fixture outliving a helper world), so this is not one pointer.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// The newest of them, for current(): worker threads read it (through log()) while the
// main thread makes and ends worlds, so it is kept apart from the list.
std::atomic<World*> newestWorld{nullptr};
// Routine ids are unique across worlds, so a handle never names a routine of a later
// world made at the same address.
std::uint64_t lastRoutineId = 0;
// a deadline reached up to a microsecond early still counts: game time is a sum of
// frame deltas and would otherwise miss exact deadlines by rounding
constexpr double kTimeSlack = 1e-6;

std::map<std::string, std::function<void()>>& resetHooks() {
    static std::map<std::string, std::function<void()>> hooks;
    return hooks;
}
} // namespace

World* World::current() { return newestWorld.load(); }

bool World::isLive(const World* world) {
    return std::find(liveWorlds().begin(), liveWorlds().end(), world) != liveWorlds().end();
}

void World::addResetHook(const std::string& key, std::function<void()> reset) {
    resetHooks().emplace(key, std::move(reset));
}

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
    liveWorlds().push_back(this);
    newestWorld.store(this);
    log_.setEcho(config_.logToStderr);
    if (config_.logToFile && !config_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config_.dataDir, ec);
        if (!log_.openFile(config_.dataDir / "tavoro.log"))
            log_.warning("cannot open the log file in " + config_.dataDir.string());
    }
    calendar_.set(config_.utc, 0, config_.localOffsetSeconds);
    resources_ = std::make_unique<Resources>(config_.assetsDir, log_);
    root_.reset(new GameObject(*this, "Canvas"));
    root_->rect_.anchorMin = root_->rect_.anchorMax = {0, 0};
    root_->rect_.pivot = {0, 0};
    root_->rect_.sizeDelta = {750, 1334};
    root_->activeInHierarchy_ = true;
}

World::~World() {
    tearingDown_ = true;
    // Components are told in reverse creation order, then everything is freed at once.
    // A hook may add components (the list grows) and one destroyed earlier in this
    // frame is still waiting for its turn: pass again until nobody is left untold.
    std::unordered_set<Component*> told;
    for (bool any = true; any;) {
        any = false;
        for (size_t i = components_.size(); i-- > 0;) {
            Component* c = components_[i];
            if (!c || !told.insert(c).second) continue;
            any = true;
            c->destroying_ = true;
            if (c->notifiedEnabled_) {
                c->notifiedEnabled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
        }
    }
    routines_.clear();
    calls_.clear();
    root_.reset();
    systems_.clear();
    for (auto& [key, reset] : resetHooks()) reset();
    std::erase(liveWorlds(), this);
    newestWorld.store(liveWorlds().empty() ? nullptr : liveWorlds().back());
}

// --- Objects ---

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject& p = parent ? *parent : *root_;
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *obj;
    ref.parent_ = &p;
    p.children_.push_back(std::move(obj));
    ref.activeInHierarchy_ = p.activeInHierarchy_ && ref.activeSelf_;
    return ref;
}

GameObject& World::instantiate(const Template& tpl, GameObject* parent) {
    GameObject& obj = createObject(tpl.name, parent);
    if (tpl.build) tpl.build(obj);
    return obj;
}

void World::destroy(GameObject& object) {
    if (object.destroying_ || &object == root_.get()) return;
    object.destroying_ = true;
    pendingObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    pendingComponents_.emplace_back(&component);
    // it stops taking part at once, and is told at the end of the frame
    component.destroying_ = true;
}

void World::registerComponent(Component& c) {
    c.slot_ = components_.size();
    components_.push_back(&c);
    c.tickSlot_ = ticking_.size();
    ticking_.push_back(&c);
    unstarted_.push_back(c.slot_);
}

// --- The frame ---

void World::advance(double seconds) {
    if (inFrame_) {
        // A frame inside a frame would free objects under the passes still walking them.
        log_.error("advance: called during a frame; ignored");
        return;
    }
    if (seconds < 0) seconds = 0;
    inFrame_ = true;
    ++frameCount_;
    double target = time_ + seconds;
    // 1. fixed steps
    while (double(fixedSteps_ + 1) * kFixedStep <= target + 1e-9) {
        ++fixedSteps_;
        inFixedStep_ = true;
        runFixedStep();
        inFixedStep_ = false;
    }
    time_ = target;
    deltaTime_ = float(seconds);
    std::erase_if(wakes_, [&](double t) { return t <= time_ + kTimeSlack; });
    // 2. input
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->onInput();
    // 3. start, update
    runStartAndUpdate();
    // 4. posted work, calls, routines, late systems
    mainThread_.drain();
    runCalls();
    runRoutines(false);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->onLateUpdate();
    // 5. end of frame
    runRoutines(true);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->onEndOfFrame();
    flushDestroyed();
    inFrame_ = false;
}

// The passes read "active and enabled" off the component alone: onEnable has run and
// onDisable not since (the hooks are told of every change before any pass runs), and it
// is not being destroyed. Its object is not looked at, so what is hidden costs little.
void World::runFixedStep() {
    size_t n = ticking_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = ticking_[i];
        if (c && c->started_ && !c->noFixedUpdate_ && c->notifiedEnabled_ && !c->destroying_) {
            c->fixedUpdate();
            idleFound_ |= c->noUpdate_ && c->noFixedUpdate_;
        }
    }
}

void World::runStartAndUpdate() {
    // Those made during this pass start next frame, and update then.
    const size_t waiting = unstarted_.size(), n = ticking_.size();
    for (size_t i = 0; i < waiting; ++i) {
        Component* c = components_[unstarted_[i]];
        if (c && !c->started_ && c->notifiedEnabled_ && !c->destroying_) {
            c->started_ = true;
            c->start();
        }
    }
    const auto started =
        std::remove_if(unstarted_.begin(), unstarted_.begin() + long(waiting), [&](size_t at) {
            const Component* c = components_[at];
            return !c || c->started_;
        });
    unstarted_.erase(started, unstarted_.begin() + long(waiting));
    for (size_t i = 0; i < n; ++i) {
        Component* c = ticking_[i];
        if (c && c->started_ && !c->noUpdate_ && c->notifiedEnabled_ && !c->destroying_) {
            c->update();
            idleFound_ |= c->noUpdate_ && c->noFixedUpdate_;
        }
    }
    if (idleFound_ || freedTicking_ > 256) {
        std::erase_if(ticking_, [](const Component* c) { return !c || (c->noUpdate_ && c->noFixedUpdate_); });
        for (size_t i = 0; i < ticking_.size(); ++i)
            ticking_[i]->tickSlot_ = i;
        freedTicking_ = 0;
        idleFound_ = false;
    }
}

// --- Scheduled calls ---

void World::scheduleCall(Component& owner, std::string key, std::function<void()> fn, double delay,
                         double rate) {
    if (owner.destroying_) return;
    calls_.push_back({&owner, Weak<Component>(&owner), std::move(key), std::move(fn), time() + delay, rate,
                      ++callSeq_});
}

void World::cancelCalls(const Component& owner, const std::string* key) {
    for (auto& call : calls_)
        if (call.owner == &owner && (!key || call.key == *key)) call.cancelled = true;
}

bool World::hasCall(const Component& owner, const std::string& key) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == &owner && c.key == key; });
}

void World::runCalls() {
    // Take the due calls in due order; calls made while they run wait for the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= time_ + kTimeSlack) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
    });
    std::vector<std::uint64_t> seqs;
    for (size_t i : due) seqs.push_back(calls_[i].seq);
    for (std::uint64_t seq : seqs) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
        if (it == calls_.end() || it->cancelled) continue;
        if (!it->ownerRef || it->owner->destroying_) {
            it->cancelled = true;
            continue;
        }
        std::function<void()> fn = it->fn;
        if (it->rate > 0) {
            it->due += it->rate;
            it->seq = ++callSeq_;
        } else {
            it->cancelled = true;
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// --- Sleeping ---

double World::secondsUntilWork() const {
    for (auto& s : systems_)
        if (s.system->wantsFrames()) return 0;
    double next = std::numeric_limits<double>::infinity();
    for (auto& c : calls_)
        if (!c.cancelled) next = std::min(next, c.due);
    for (auto& r : routines_) {
        if (r->finished) continue;
        // A condition is asked again whenever a frame runs: what makes it true (input,
        // posted work, a call) wakes the loop by itself.
        if (r->wait == WaitKind::Seconds) next = std::min(next, r->wakeTime);
        else if (r->wait == WaitKind::NextFrame || r->wait == WaitKind::EndOfFrame) return 0;
    }
    for (double t : wakes_) next = std::min(next, t);
    if (mainThread_.pending() > 0) return 0;
    return std::max(0.0, next - time_);
}

void World::wakeAt(double t) {
    if (t <= time_ + kTimeSlack) return;
    if (std::find(wakes_.begin(), wakes_.end(), t) == wakes_.end()) wakes_.push_back(t);
}

// --- Routines ---

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid() || owner.destroying_) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        log_.warning("startRoutine: " + owner.gameObject().name() + " is inactive, the routine does not start");
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = ++lastRoutineId;
    rec->owner = &owner;
    rec->ownerRef = Weak<Component>(&owner);
    rec->top = std::move(routine);
    rec->top.h_.promise().record = rec.get();
    rec->resume = rec->top.h_;
    RoutineRecord& r = *rec;
    routines_.push_back(std::move(rec));
    resume(r);
    return {this, r.id};
}

void World::resume(RoutineRecord& r) {
    r.wait = WaitKind::None;
    r.running = true;
    r.resume.resume();
    r.running = false;
    if (r.top.done()) r.finished = true;
}

bool World::routineRunning(std::uint64_t id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](auto& r) { return r->id == id && !r->finished; });
}

void World::stopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id) r->finished = true;
    // a routine cannot free its own frame while it runs, nor may the list shrink under
    // the routine pass (a wait condition can stop routines); finished ones go after it
    if (!inRoutinePass_ && !std::any_of(routines_.begin(), routines_.end(), [](auto& r) { return r->running; }))
        std::erase_if(routines_, [](auto& r) { return r->finished; });
}

void World::stopRoutinesOf(const Component& owner) {
    bool any = false;
    for (auto& r : routines_)
        if (r->owner == &owner && !r->finished) r->finished = any = true;
    // as in stopRoutine: never while a routine runs or the routine pass walks the list
    if (any && !inRoutinePass_ && !std::any_of(routines_.begin(), routines_.end(), [](auto& r) { return r->running; }))
        std::erase_if(routines_, [](auto& r) { return r->finished; });
}

size_t World::routineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished; }));
}

void World::runRoutines(bool endOfFrame) {
    inRoutinePass_ = true;
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished) continue;
        if (!r.ownerRef || r.owner->destroying_) {
            r.finished = true;
            continue;
        }
        bool ready = false;
        switch (r.wait) {
        case WaitKind::EndOfFrame: ready = endOfFrame; break;
        case WaitKind::Seconds: ready = !endOfFrame && r.wakeTime <= time_ + kTimeSlack; break;
        case WaitKind::NextFrame: ready = !endOfFrame && frameCount_ > r.wakeFrame; break;
        case WaitKind::Until: ready = !endOfFrame && frameCount_ > r.wakeFrame && r.condition && r.condition(); break;
        case WaitKind::None: break;
        }
        if (ready && !r.finished) resume(r); // its own condition may have stopped it
    }
    inRoutinePass_ = false;
    std::erase_if(routines_, [](auto& r) { return r->finished && !r->running; });
}

// --- Destruction ---

void World::flushDestroyed() {
    // Destroying may queue more (onDestroy destroys another object): loop until quiet.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& w : comps)
            if (Component* c = w.get()) destroyComponentNow(*c);
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& w : objs)
            if (GameObject* o = w.get()) destroyNow(*o);
    }
    if (freedSinceCompact_ > 256) compact();
}

void World::retire(Component& c) {
    c.destroying_ = true;
    if (c.notifiedEnabled_) {
        c.notifiedEnabled_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    cancelCalls(c, nullptr);
    stopRoutinesOf(c);
    c.life_.end();
    // Its own slot, not a search of the whole list: a burst of 200 coins ends at once.
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) components_[c.slot_] = nullptr;
    ++freedSinceCompact_;
    if (c.tickSlot_ < ticking_.size() && ticking_[c.tickSlot_] == &c) {
        ticking_[c.tickSlot_] = nullptr;
        ++freedTicking_;
    }
}

void World::destroyComponentNow(Component& c) {
    retire(c);
    GameObject& o = c.gameObject();
    std::erase_if(o.components_, [&](auto& p) { return p.get() == &c; });
}

void World::destroyNow(GameObject& object) {
    // Tell every component below, deepest objects first, then free the subtree. The
    // hooks may build inside the dying subtree (a component, a child, an object moved
    // in): walk it again until a pass finds nobody left to tell, so nothing the world
    // still calls is freed.
    std::vector<GameObject*> order;
    std::vector<Weak<GameObject>> walked; // every object told, wherever a hook moves it
    auto walk = [&](auto& self, GameObject& o) -> void {
        for (auto& ch : o.children_) self(self, *ch);
        order.push_back(&o);
    };
    for (bool told = true; told;) {
        told = false;
        order.clear();
        walk(walk, object);
        for (GameObject* o : order) {
            if (!o->destroying_) walked.emplace_back(o);
            o->destroying_ = true;
            // index, don't iterate: a hook may add a component to this very object
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (!c.life_.alive()) continue;
                told = true;
                retire(c);
            }
        }
    }
    for (GameObject* o : order) {
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->onObjectDestroyed(*o);
        o->life_.end();
    }
    GameObject* parent = object.parent_;
    if (parent) {
        auto& s = parent->children_;
        s.erase(std::find_if(s.begin(), s.end(), [&](auto& c) { return c.get() == &object; }));
    }
    // An object a hook moved out of the subtree after it was told goes as well, rather
    // than staying in the tree as a ghost whose components are dead.
    for (auto& w : walked)
        if (GameObject* o = w.get()) destroyNow(*o);
}

void World::compact() {
    std::erase(components_, nullptr);
    unstarted_.clear();
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->slot_ = i;
        if (!components_[i]->started_) unstarted_.push_back(i);
    }
    freedSinceCompact_ = 0;
}

} // namespace platform
