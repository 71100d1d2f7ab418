// The SDL2 audio back end: one playback device at the effects' sample rate, mono
// 16-bit, whose callback runs the Mixer. open() fails softly (nullptr and SDL's
// reason) when there is no audio driver or device.
#pragma once

#include "platform/audio/AudioSink.h"
#include "platform/audio/Mixer.h"

#include <memory>
#include <string>

namespace platform {

class SdlAudio : public AudioSink {
  public:
    static std::unique_ptr<SdlAudio> open(std::string* error);
    ~SdlAudio() override;

    void play(const SoundRequest& request) override;
    std::string backendName() const override;
    int activeVoices();

  private:
    SdlAudio() = default;
    static void callback(void* self, unsigned char* stream, int bytes);
    unsigned device_ = 0;
    std::string driver_;
    Mixer mixer_;
};

} // namespace platform
