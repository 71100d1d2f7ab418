#include "platform/audio/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Noise };

// One tone: a start time, a length, a pitch that glides from f0 to f1, a gain, and an
// envelope of a short attack then an exponential fall (`decay` per second).
struct Tone {
    double start = 0, length = 0.1;
    double f0 = 440, f1 = 440;
    double gain = 1;
    Wave wave = Wave::Sine;
    double decay = 20;
    double attack = 0.003;
    double tremolo = 0; // depth of a 9 Hz shimmer
};

// A small xorshift: the same "noise" on every machine and every build.
struct Noise {
    std::uint32_t s = 0x9e3779b9u;
    double next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return double(s) / 2147483648.0 - 1.0;
    }
};

void render(std::vector<double>& out, const Tone& t, Noise& noise) {
    const int from = int(t.start * kSfxSampleRate);
    const int n = int(t.length * kSfxSampleRate);
    if (int(out.size()) < from + n) out.resize(size_t(from + n), 0.0);
    double phase = 0;
    const double release = std::min(0.01, t.length / 4);
    for (int i = 0; i < n; ++i) {
        const double time = double(i) / kSfxSampleRate;
        const double k = time / t.length;
        const double f = t.f0 * std::pow(t.f1 / t.f0, k); // glides evenly in pitch
        phase += f / kSfxSampleRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (t.wave) {
        case Wave::Sine: v = std::sin(2 * kPi * phase); break;
        case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
        case Wave::Square: v = (phase < 0.5 ? 1 : -1) * 0.6 + std::sin(2 * kPi * phase) * 0.4; break;
        case Wave::Noise: v = noise.next(); break;
        }
        double env = std::exp(-t.decay * time);
        if (time < t.attack) env *= time / t.attack;                          // no click at the start
        if (t.length - time < release) env *= (t.length - time) / release;   // nor at the end
        if (t.tremolo > 0) env *= 1 - t.tremolo * (0.5 + 0.5 * std::sin(2 * kPi * 9 * time));
        out[size_t(from + i)] += v * env * t.gain;
    }
}

std::vector<Tone> recipe(SoundEffect e) {
    using W = Wave;
    switch (e) {
    case SoundEffect::Fill: // a soft wooden tock
        return {{0, 0.07, 700, 520, 1, W::Sine, 45}, {0, 0.02, 3000, 2000, 0.15, W::Noise, 120}};
    case SoundEffect::Cross: // lighter and lower than a fill
        return {{0, 0.06, 470, 390, 1, W::Triangle, 50}, {0, 0.015, 2500, 2500, 0.1, W::Noise, 150}};
    case SoundEffect::Wrong: // a short low buzz, two detuned notes
        return {{0, 0.26, 196, 170, 0.6, W::Square, 9}, {0, 0.26, 207, 180, 0.5, W::Square, 9}};
    case SoundEffect::LineDone: // a rising two-note chime
        return {{0, 0.16, 880, 880, 0.8, W::Sine, 14}, {0, 0.16, 1760, 1760, 0.2, W::Sine, 20},
                {0.08, 0.22, 1318.5, 1318.5, 0.8, W::Sine, 12}, {0.08, 0.22, 2637, 2637, 0.15, W::Sine, 18}};
    case SoundEffect::Solved: { // C E G C, the last held
        std::vector<Tone> t;
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        for (int i = 0; i < 4; ++i) {
            const double at = 0.12 * i, len = i == 3 ? 0.6 : 0.2;
            t.push_back({at, len, notes[i], notes[i], 0.7, W::Triangle, i == 3 ? 4.0 : 10.0});
            t.push_back({at, len, notes[i] * 2, notes[i] * 2, 0.2, W::Sine, i == 3 ? 6.0 : 14.0});
        }
        t.push_back({0.36, 0.6, 659.25, 659.25, 0.35, W::Sine, 4}); // the final chord's third
        return t;
    }
    case SoundEffect::PictureWave: // a shimmering upward sweep as the picture appears
        return {{0, 0.9, 500, 1500, 0.6, W::Sine, 2.5, 0.15, 0.6}, {0, 0.9, 750, 2250, 0.25, W::Sine, 3, 0.15, 0.6}};
    case SoundEffect::CoinLand: // a bright metallic ting
        return {{0, 0.18, 1568, 1568, 0.7, W::Sine, 22}, {0, 0.18, 2093, 2093, 0.45, W::Sine, 26},
                {0, 0.08, 3520, 3520, 0.2, W::Sine, 45}};
    case SoundEffect::CoinTick: // a tiny blip
        return {{0, 0.03, 2637, 2637, 1, W::Sine, 90}};
    case SoundEffect::Button: // a short soft click
        return {{0, 0.04, 1000, 800, 1, W::Sine, 80}, {0, 0.01, 4000, 4000, 0.1, W::Noise, 300}};
    case SoundEffect::PopupOpen: // a light rising swish
        return {{0, 0.14, 380, 820, 0.8, W::Sine, 12, 0.02}, {0, 0.1, 1800, 1800, 0.08, W::Noise, 30, 0.03}};
    case SoundEffect::Purchase: // two coins and a chord: ka-ching
        return {{0, 0.15, 1568, 1568, 0.6, W::Sine, 25}, {0.08, 0.15, 2093, 2093, 0.6, W::Sine, 25},
                {0.16, 0.35, 1046.5, 1046.5, 0.45, W::Triangle, 7}, {0.16, 0.35, 1318.5, 1318.5, 0.35, W::Triangle, 7},
                {0.16, 0.35, 1568, 1568, 0.3, W::Triangle, 7}};
    case SoundEffect::DailyBonus: { // a climbing G major run and a sparkle
        std::vector<Tone> t;
        const double notes[] = {783.99, 987.77, 1174.66, 1567.98};
        for (int i = 0; i < 4; ++i)
            t.push_back({0.09 * i, i == 3 ? 0.45 : 0.16, notes[i], notes[i], 0.7, W::Sine, i == 3 ? 5.0 : 12.0});
        t.push_back({0.3, 0.35, 3136, 3136, 0.15, W::Sine, 12, 0.003, 0.5});
        return t;
    }
    }
    return {};
}

} // namespace

float effectPeakLevel(SoundEffect e) {
    switch (e) {
    case SoundEffect::CoinTick:
    case SoundEffect::Button: return 0.3f;
    case SoundEffect::Fill:
    case SoundEffect::Cross:
    case SoundEffect::PopupOpen: return 0.4f;
    case SoundEffect::PictureWave: return 0.35f;
    case SoundEffect::Solved:
    case SoundEffect::Purchase:
    case SoundEffect::DailyBonus: return 0.6f;
    default: return 0.5f;
    }
}

SoundClip synthesiseEffect(SoundEffect effect) {
    std::vector<double> mix;
    Noise noise;
    for (const Tone& t : recipe(effect))
        render(mix, t, noise);
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    SoundClip clip;
    clip.name = std::string(soundEffectName(effect));
    clip.sampleRate = kSfxSampleRate;
    clip.samples.resize(mix.size());
    const double scale = peak > 0 ? effectPeakLevel(effect) * 32767.0 / peak : 0;
    for (size_t i = 0; i < mix.size(); ++i)
        clip.samples[i] = std::int16_t(std::lround(std::clamp(mix[i] * scale, -32767.0, 32767.0)));
    return clip;
}

std::vector<SoundClip> synthesiseAllEffects() {
    std::vector<SoundClip> all;
    for (SoundEffect e : kAllSoundEffects)
        all.push_back(synthesiseEffect(e));
    return all;
}

} // namespace platform
