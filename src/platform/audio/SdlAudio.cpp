#include "platform/audio/SdlAudio.h"

#include "platform/audio/Audio.h"
#include "platform/engine/World.h"

#include "platform/audio/SfxSynth.h"

#include <SDL.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
// The sound libraries under SDL (ALSA above all) print their own complaints to stderr
// while they look for a device; with none there the game says so once, in its log.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) ::dup2(saved_, 2), ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};
} // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    QuietStderr quiet;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!audio->openDevice(error)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) audio->driver_ = d;
    return audio;
}

bool SdlAudio::openDevice(std::string* error) {
    SDL_AudioSpec want{}, have{};
    want.freq = kSfxSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512; // about 23 ms a buffer: a tap is heard at once
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    // no changes allowed: SDL converts to whatever the device takes
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    quietSince_ = -1;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

double SdlAudio::rest(double now) {
    if (device_ == 0) return std::numeric_limits<double>::infinity();
    if (activeVoices() > 0) {
        quietSince_ = -1;
        return kAskAgain;
    }
    if (quietSince_ < 0 || now < quietSince_) quietSince_ = now;
    if (now - quietSince_ < kRestAfter) return kRestAfter - (now - quietSince_);
    SDL_CloseAudioDevice(device_); // its thread ends with it
    device_ = 0;
    return std::numeric_limits<double>::infinity();
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::callback(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_.mix({reinterpret_cast<std::int16_t*>(stream), size_t(bytes) / 2});
}

void SdlAudio::play(const SoundRequest& request) {
    if (!request.clip) return;
    if (device_ == 0) {
        QuietStderr quiet;
        if (!openDevice(nullptr)) return; // the device went away meanwhile: this one is not heard
    }
    quietSince_ = -1;
    SDL_LockAudioDevice(device_);
    mixer_.play(request.clip, request.volume);
    SDL_UnlockAudioDevice(device_);
}

int SdlAudio::activeVoices() {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const int n = mixer_.activeVoices();
    SDL_UnlockAudioDevice(device_);
    return n;
}

std::string SdlAudio::backendName() const { return "sdl:" + driver_; }

// Kept here, beside the device it opens: the browser build has no SDL.
void installDesktopAudio(World& world) {
    std::string why;
    if (auto sdl = SdlAudio::open(&why)) {
        world.log().info("audio: " + sdl->backendName());
        Audio::install(std::move(sdl));
        return;
    }
    world.log().warning("audio: no sound device (" + why + "); the game plays silently");
    Audio::install(std::make_unique<SilentAudio>());
}

} // namespace platform
