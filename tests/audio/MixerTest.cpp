// The mixer: voices add up with their gains, an overload saturates instead of
// wrapping, a ninth sound takes the voice that has played longest, and a finished
// voice is free again.
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {
// Every sample has the same value, so the expected mix can be worked out by hand.
std::shared_ptr<const SoundClip> constant(std::int16_t value, size_t n) {
    return std::make_shared<SoundClip>(SoundClip{"c", 22050, std::vector<std::int16_t>(n, value)});
}
// The buffer starts at 123, so mix() has to overwrite each sample, silence included, rather than
// add to what is there.
std::vector<std::int16_t> run(Mixer& m, size_t n) {
    std::vector<std::int16_t> out(n, 123);
    m.mix(out);
    return out;
}
} // namespace

TEST(Mixer, VoicesAddWithTheirGainsAndSilenceFollows) {
    Mixer m;
    m.play(constant(10000, 4), 1.f);
    m.play(constant(8000, 2), 0.5f);
    const auto out = run(m, 6);
    // 10000 + 8000 x 0.5 = 14000 while both play, then 10000 alone, then zeros.
    EXPECT_EQ(out, (std::vector<std::int16_t>{14000, 14000, 10000, 10000, 0, 0}));
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(Mixer, AnOverloadSaturatesBothWays) {
    Mixer m;
    for (int i = 0; i < 4; ++i)
        m.play(constant(20000, 2), 1.f);
    // Four voices sum to 80000; wrapped to 16 bits that would be 14464.
    EXPECT_EQ(run(m, 1)[0], 32767);
    Mixer n;
    for (int i = 0; i < 4; ++i)
        n.play(constant(-20000, 2), 1.f);
    EXPECT_EQ(run(n, 1)[0], -32768);
}

TEST(Mixer, ANinthSoundTakesTheOldestVoice) {
    Mixer m;
    m.play(constant(1, 1000), 1.f); // the oldest
    // Ten samples of head start make this the voice that has played longest.
    run(m, 10);
    for (int i = 0; i < Mixer::kVoices - 1; ++i)
        m.play(constant(1, 1000), 1.f);
    EXPECT_EQ(m.activeVoices(), Mixer::kVoices);
    m.play(constant(1000, 1000), 1.f);
    EXPECT_EQ(m.activeVoices(), Mixer::kVoices);
    // Seven voices of 1 remain beside the new 1000; with all eight kept the sum would be 1008.
    EXPECT_EQ(run(m, 1)[0], 7 + 1000) << "the first sound should have made room";
}

TEST(Mixer, NothingPlaysAtZeroGainOrFromAnEmptyClip) {
    Mixer m;
    m.play(constant(10000, 10), 0.f);
    m.play(std::make_shared<SoundClip>(), 1.f);
    m.play(nullptr, 1.f);
    EXPECT_EQ(m.activeVoices(), 0);
    EXPECT_EQ(run(m, 3), (std::vector<std::int16_t>{0, 0, 0}));
}

TEST(Mixer, ABufferLongerThanItsScratchSpaceIsMixedWhole) {
    Mixer m;
    m.play(constant(5, 3000), 1.f);
    const auto out = run(m, 3500);
    // The clip ends inside the buffer: sample 2999 is its last, 3000 the first of silence.
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[2999], 5);
    EXPECT_EQ(out[3000], 0);
}
