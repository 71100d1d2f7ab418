/*
 * Turns a request for an effect into a call on the installed sink, loading the effect's clip on
 * the way. Sink, clip cache and tick time live in one function-local state shared by all callers,
 * and a world reset hook clears them together.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/Wav.h"
#include "platform/engine/World.h"
#include "platform/resources/Resources.h"

#include <array>

namespace platform {

namespace {

struct State {
    std::unique_ptr<AudioSink> sink;
    std::array<std::shared_ptr<const SoundClip>, kAllSoundEffects.size()> clips{};
    std::array<bool, kAllSoundEffects.size()> looked{};
    double lastTick = -1e9;
};

State& state() {
    static State s;
    return s;
}

// Registers during static initialisation, so nobody has to call it.
const bool kResetHook = [] {
    World::addResetHook("Audio", [] { Audio::reset(); });
    return true;
}();

} // namespace

void Audio::install(std::unique_ptr<AudioSink> sink) { state().sink = std::move(sink); }

AudioSink& Audio::sink() {
    (void)kResetHook;
    State& s = state();
    if (!s.sink) s.sink = std::make_unique<SilentAudio>();
    return *s.sink;
}

void Audio::reset() {
    State& s = state();
    s.sink.reset();
    s.clips = {};
    // Must be cleared with the clips: a flag left set would make clip() return null without
    // reading again.
    s.looked = {};
    s.lastTick = -1e9;
}

std::shared_ptr<const SoundClip> Audio::clip(World& world, SoundEffect effect) {
    State& s = state();
    const size_t i = size_t(effect);
    if (!s.looked[i]) {
        // Set before the read, so a missing file is tried and logged only once.
        s.looked[i] = true;
        const std::string name(soundEffectName(effect));
        std::string why;
        if (auto c = readWav(world.resources().assetsDir() / "sounds" / (name + ".wav"), &why))
            s.clips[i] = std::make_shared<const SoundClip>(std::move(*c));
        else
            world.log().warning("sound \"" + name + "\" is missing (sounds/" + name + ".wav: " + why + ")");
    }
    return s.clips[i];
}

void Audio::play(World& world, SoundEffect effect) {
    const float volume = world.masterVolume();
    // Leaving before the tick check means a muted tick does not use up the gap.
    if (volume <= 0) return; // the Sound switch is off
    State& s = state();
    if (effect == SoundEffect::CoinTick) {
        const double now = world.time();
        // The tiny tolerance lets through a tick that rounding puts just under 0.08 s.
        if (now - s.lastTick < kCoinTickGap - 1e-9) return;
        s.lastTick = now;
    }
    sink().play({effect, clip(world, effect), volume});
}

} // namespace platform
