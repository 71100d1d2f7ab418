#include "board/Tavoro.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "save/TavoroSaveManager.h"

float Tavoro::pastTime = -1;

namespace {
const bool kResetHooked = [] {
    platform::World::addResetHook("Tavoro", [] { Tavoro::pastTime = -1; });
    return true;
}();
} // namespace

void Tavoro::DoFeelVibration() {
    Vibrate(1);
}
void Tavoro::DoErrorVibration() {
    Vibrate(1);
}
void Tavoro::DoSuccessVibration() {
    Vibrate(1);
}

void Tavoro::Vibrate(int /*milliseconds*/) {
    platform::World* world = platform::World::current();
    const float t = world ? float(world->time()) : 0.f;
    if (t - pastTime > 0.001f) {
        if (TavoroSaveManager::SaveData().option.enable_vibration)
            platform::Services::vibration().vibrate(platform::VibrationKind::Feel);
        pastTime = t;
    }
}

bool Tavoro::IsIPad() {
    platform::World* world = platform::World::current();
    // The canvas decides, not the window: it is the portrait 750 x 1334 whatever the
    // window's shape, so the desktop always lays out as a phone.
    if (!world) return false;
    const platform::Vec2 canvas = platform::ScreenInfo::canvas;
    return canvas.x / canvas.y > 0.74f;
}
