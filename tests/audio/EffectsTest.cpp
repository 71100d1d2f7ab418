// The generated sound effects, checked by numbers since nobody listens here: each
// file the build wrote is the synthesiser's output byte for byte, lasts as long as
// its kind of sound should, peaks at its level without clipping, is not silence, and
// starts and ends at rest (no click).
#include "platform/audio/SfxSynth.h"
#include "platform/audio/Wav.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;

namespace {

struct Expect {
    SoundEffect effect;
    double minSeconds, maxSeconds;
};

// Marks and clicks are short so a fast drag stays crisp; jingles are under a second and a half.
const Expect kExpected[] = {
    {SoundEffect::Fill, 0.03, 0.12},      {SoundEffect::Cross, 0.03, 0.12},
    {SoundEffect::Wrong, 0.15, 0.4},      {SoundEffect::LineDone, 0.15, 0.5},
    {SoundEffect::Solved, 0.6, 1.5},      {SoundEffect::PictureWave, 0.5, 1.2},
    {SoundEffect::CoinLand, 0.08, 0.3},   {SoundEffect::CoinTick, 0.01, 0.06},
    {SoundEffect::Button, 0.02, 0.08},    {SoundEffect::PopupOpen, 0.08, 0.25},
    {SoundEffect::Purchase, 0.3, 0.8},    {SoundEffect::DailyBonus, 0.4, 1.2},
};

std::filesystem::path fileOf(SoundEffect e) {
    return std::filesystem::path(TAVORO_ASSETS_DIR) / "sounds" / (std::string(soundEffectName(e)) + ".wav");
}

} // namespace

TEST(Effects, EveryEffectHasAnExpectation) {
    EXPECT_EQ(std::size(kExpected), kAllSoundEffects.size());
    for (SoundEffect e : kAllSoundEffects)
        EXPECT_EQ(soundEffectNamed(soundEffectName(e)), e);
    EXPECT_EQ(soundEffectNamed("nope"), std::nullopt);
}

TEST(Effects, TheBuildsFilesAreTheSynthesisersOutputAndSoundRight) {
    for (const Expect& x : kExpected) {
        const std::string name(soundEffectName(x.effect));
        SCOPED_TRACE(name);
        std::string why;
        auto clip = readWav(fileOf(x.effect), &why);
        ASSERT_TRUE(clip) << why;
        const SoundClip fresh = synthesiseEffect(x.effect);
        EXPECT_EQ(clip->samples, fresh.samples) << "the build's file is not what the synthesiser makes now";
        EXPECT_EQ(clip->sampleRate, kSfxSampleRate);
        EXPECT_GE(clip->seconds(), x.minSeconds);
        EXPECT_LE(clip->seconds(), x.maxSeconds);
        const double peak = clip->peak() / 32768.0;
        EXPECT_NEAR(peak, effectPeakLevel(x.effect), 0.01);
        EXPECT_LT(peak, 0.95) << "too close to clipping";
        EXPECT_GT(clip->rms(), 0.02) << "nearly silent";
        // at rest at both ends: no click when it starts or stops
        EXPECT_LT(std::abs(int(clip->samples.front())), 600);
        EXPECT_LT(std::abs(int(clip->samples.back())), 600);
        // small: a few tens of kilobytes at most
        EXPECT_LT(std::filesystem::file_size(fileOf(x.effect)), 64u * 1024);
    }
}

TEST(Effects, SynthesisIsReproducibleAndEveryEffectDiffers) {
    const auto a = synthesiseAllEffects(), b = synthesiseAllEffects();
    ASSERT_EQ(a.size(), kAllSoundEffects.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(a[i].samples, a[j].samples) << a[i].name << " sounds like " << a[j].name;
    }
}

TEST(Wav, RoundTripsAndRefusesWhatItCannotPlay) {
    SoundClip clip{"t", 22050, {0, 1000, -1000, 32767, -32768}};
    auto back = decodeWav(encodeWav(clip));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_EQ(back->sampleRate, 22050);

    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"stereo", [](auto& b) { b[22] = 2; }},
        {"8-bit", [](auto& b) { b[34] = 8; }},
        {"not PCM", [](auto& b) { b[20] = 3; }},
        {"data past the end", [](auto& b) { b.resize(b.size() - 4); }},
        {"no data chunk", [](auto& b) { b.resize(36); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = encodeWav(clip);
        c.spoil(bytes);
        std::string why;
        EXPECT_FALSE(decodeWav(bytes, &why));
        EXPECT_FALSE(why.empty());
    }
}
