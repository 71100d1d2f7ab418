// Sound: the mixer's cost for 10 ms of audio with all 8 voices busy (what the SDL
// callback spends), and the time the build's generator takes for every effect.
#include "platform/audio/Mixer.h"
#include "platform/audio/SfxSynth.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;

static void BM_MixerTenMillisecondsEightVoices(benchmark::State& state) {
    std::vector<std::shared_ptr<const SoundClip>> clips;
    for (const SoundClip& c : synthesiseAllEffects())
        clips.push_back(std::make_shared<const SoundClip>(c));
    Mixer mixer;
    std::vector<std::int16_t> out(size_t(kSfxSampleRate / 100)); // 10 ms
    size_t next = 0;
    for (auto _ : state) {
        // keep every voice busy: restart whatever has finished
        while (mixer.activeVoices() < Mixer::kVoices)
            mixer.play(clips[next++ % clips.size()], 0.8f);
        mixer.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("221 samples, 8 voices");
}
BENCHMARK(BM_MixerTenMillisecondsEightVoices);

static void BM_SynthesiseEveryEffect(benchmark::State& state) {
    for (auto _ : state) {
        auto all = synthesiseAllEffects();
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_SynthesiseEveryEffect)->Unit(benchmark::kMillisecond);
