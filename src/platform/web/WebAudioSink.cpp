#include "platform/web/WebAudioSink.h"

#include <emscripten.h>

// Plays clip `id` (mono 16-bit samples in the module's memory, handed over the first
// time) at `volume`; false when the page has no running audio yet.
EM_JS(int, tavoro_audio_play, (int id, const std::int16_t* samples, int count, int rate, float volume), {
    const page = Module.tavoroPage;
    if (!page) return 0;
    return page.playSound(id, count > 0 ? HEAP16.subarray(samples >> 1, (samples >> 1) + count) : null, rate, volume) ? 1 : 0;
});

namespace platform {

void WebAudioSink::play(const SoundRequest& request) {
    if (!request.clip || request.clip->samples.empty() || request.volume <= 0) return;
    auto [it, fresh] = ids_.try_emplace(request.clip, int(ids_.size()));
    // The clips live as long as the game (Audio keeps them), so their addresses name them.
    const auto& samples = request.clip->samples;
    if (tavoro_audio_play(it->second, fresh ? samples.data() : nullptr, fresh ? int(samples.size()) : 0,
                          request.clip->sampleRate, request.volume))
        ++played_;
    else if (fresh)
        ids_.erase(it); // handed over again when the page can play it
}

} // namespace platform
