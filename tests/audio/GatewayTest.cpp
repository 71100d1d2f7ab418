// The one way the game makes a sound: at the world's master volume (0 plays
// nothing), the counter's tick kept apart on game time, a missing file logged once;
// and the desktop's back ends: SDL2 when a driver opens, else silence and one line.
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

class Gateway : public ::testing::Test {
  protected:
    void SetUp() override {
        auto r = std::make_unique<RecordingAudio>();
        rec = r.get();
        Audio::install(std::move(r));
    }
    HeadlessWorld h;
    RecordingAudio* rec = nullptr;
};

// Sets an environment variable for one scope.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    const char* name_;
    std::string old_;
    bool had_ = false;
};

} // namespace

TEST_F(Gateway, PlaysTheEffectsClipAtTheMasterVolume) {
    h->setMasterVolume(0.5f);
    Audio::play(h.world(), SoundEffect::Fill);
    ASSERT_EQ(rec->played().size(), 1u);
    EXPECT_EQ(rec->played()[0].effect, SoundEffect::Fill);
    EXPECT_EQ(rec->played()[0].volume, 0.5f);
    EXPECT_TRUE(rec->played()[0].hadClip) << "the build's sounds/fill.wav was not found";
}

TEST_F(Gateway, VolumeZeroPlaysNothing) {
    h->setMasterVolume(0);
    for (SoundEffect e : kAllSoundEffects)
        Audio::play(h.world(), e);
    EXPECT_TRUE(rec->played().empty());
}

TEST_F(Gateway, TheCoinTickIsKeptApartOnGameTimeAndOtherEffectsAreNot) {
    for (int frame = 0; frame < 30; ++frame) { // half a second at 60 frames a second
        Audio::play(h.world(), SoundEffect::CoinTick);
        Audio::play(h.world(), SoundEffect::Fill);
        h.frame();
    }
    // a tick every 5th frame (5/60 s is the first step at least the gap apart)
    const int framesPerTick = int(std::ceil(Audio::kCoinTickGap * 60 - 1e-9));
    EXPECT_EQ(rec->count(SoundEffect::CoinTick), (30 + framesPerTick - 1) / framesPerTick);
    EXPECT_EQ(rec->count(SoundEffect::Fill), 30);
}

TEST_F(Gateway, AMissingFileStillAsksTheSinkAndIsLoggedOnce) {
    h->resources().setAssetsDir(h->dataDir() / "no-assets");
    Audio::play(h.world(), SoundEffect::Wrong);
    Audio::play(h.world(), SoundEffect::Wrong);
    ASSERT_EQ(rec->played().size(), 2u);
    EXPECT_FALSE(rec->played()[0].hadClip);
    EXPECT_EQ(h->log().count("sound \"wrong\" is missing"), 1);
}

TEST_F(Gateway, WithNoAudioDeviceTheGameGoesOnSilentlyWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    installDesktopAudio(h.world());
    EXPECT_EQ(Audio::sink().backendName(), "silent");
    EXPECT_EQ(h->log().count("audio: no sound device"), 1);
    for (SoundEffect e : kAllSoundEffects)
        Audio::play(h.world(), e); // nothing breaks, nothing more is logged
    EXPECT_EQ(h->log().count("audio"), 1);
}

TEST_F(Gateway, TheSdlBackEndOpensADriverAndMixesWhatItIsGiven) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    installDesktopAudio(h.world());
    EXPECT_EQ(Audio::sink().backendName(), "sdl:dummy");
    EXPECT_EQ(h->log().count("audio: sdl:dummy"), 1);
    auto* sdl = dynamic_cast<SdlAudio*>(&Audio::sink());
    ASSERT_NE(sdl, nullptr);
    Audio::play(h.world(), SoundEffect::Solved); // 0.96 s: still playing when asked
    EXPECT_EQ(sdl->activeVoices(), 1);
    Audio::reset(); // closes the device
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

// A device with nothing to play for a while is closed (its thread would wake for every
// buffer of silence) and opens again for the next sound, which is heard.
TEST_F(Gateway, AQuietSdlDeviceRestsAndTheNextSoundOpensItAgain) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    installDesktopAudio(h.world());
    auto* sdl = dynamic_cast<SdlAudio*>(&Audio::sink());
    ASSERT_NE(sdl, nullptr);
    EXPECT_DOUBLE_EQ(sdl->rest(10), SdlAudio::kRestAfter) << "quiet from now on";
    EXPECT_FALSE(sdl->resting());
    EXPECT_NEAR(sdl->rest(11), SdlAudio::kRestAfter - 1, 1e-9);
    EXPECT_TRUE(std::isinf(sdl->rest(10 + SdlAudio::kRestAfter)));
    EXPECT_TRUE(sdl->resting());
    EXPECT_EQ(sdl->activeVoices(), 0);

    Audio::play(h.world(), SoundEffect::Solved); // 0.96 s
    EXPECT_FALSE(sdl->resting());
    EXPECT_EQ(sdl->activeVoices(), 1);
    // Never closed under a sound still playing, however long since the last quiet.
    EXPECT_DOUBLE_EQ(sdl->rest(100), SdlAudio::kAskAgain);
    EXPECT_FALSE(sdl->resting());
    Audio::reset();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}
