// The game's one way to make a sound: Audio::play(world, SoundEffect::Fill). It plays
// the effect's clip ("sounds/<name>.wav" from the assets folder, read once) on the
// installed sink at the world's master volume, so the settings' Sound switch (volume
// 0) silences everything. The coin counter's tick is rate-limited on game time.
// Nothing installed means the silent back end; reset() (run when a world goes) drops
// the sink, the clips and the rate limit.
#pragma once

#include "platform/audio/AudioSink.h"
#include "platform/audio/SoundEffect.h"

#include <memory>

namespace platform {

class World;

class Audio {
  public:
    static constexpr double kCoinTickGap = 0.08; // smallest gap between two counter ticks, s

    static void play(World& world, SoundEffect effect);

    static void install(std::unique_ptr<AudioSink> sink);
    static AudioSink& sink();
    // The effect's clip, read from the world's assets on first use; null (logged once)
    // when its file is missing or unreadable.
    static std::shared_ptr<const SoundClip> clip(World& world, SoundEffect effect);
    static void reset();
};

// The desktop app's sound: the SDL2 device, or, when there is no audio driver or
// device, the silent back end and one log line saying so.
void installDesktopAudio(World& world);

} // namespace platform
