/*
 * Walks the script's events in list order with a cursor that only moves forward, so each is taken
 * at most once and an event with a later time holds back those behind it.
 */
#include "ScriptPlayer.h"

#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"

using namespace platform;

void ScriptPlayer::feed(World& world, double time) {
    auto& input = EventSystem::of(world);
    // The slack absorbs rounding in summed frame steps: an event at 0.5 still fires at
    // 0.4999999999.
    while (next_ < script_.events.size() && script_.events[next_].time <= time + 1e-9) {
        const ScriptEvent& e = script_.events[next_++];
        Vec2 at = e.a;
        if (!e.object.empty()) {
            GameObject* o = world.find(e.object);
            if (!o) o = world.findDeep(e.object);
            if (!o) {
                world.log().warning("script: no object \"" + e.object + "\"; event skipped");
                continue;
            }
            // Looked up only once the event is due, so it aims at where the object is now.
            at = o->canvasCenter();
        }
        switch (e.kind) {
        case ScriptEvent::Kind::Press: input.queuePress(at); break;
        case ScriptEvent::Kind::Move: input.queueMove(at); break;
        case ScriptEvent::Kind::Release: input.queueRelease(at); break;
        case ScriptEvent::Kind::Tap: input.queueTap(at); break;
        case ScriptEvent::Kind::Drag: input.queueDrag(e.a, e.b); break;
        case ScriptEvent::Kind::Wheel: input.queueWheel(e.a, e.b); break;
        case ScriptEvent::Kind::Key:
            if (onKey_) onKey_(e.key);
            break;
        }
    }
}
