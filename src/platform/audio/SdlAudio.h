// The SDL2 audio back end: one playback device at the effects' sample rate, mono
// 16-bit, whose callback runs the Mixer. open() fails softly (nullptr and SDL's
// reason) when there is no audio driver or device. After kRestAfter seconds with
// nothing playing, rest() closes the device, so an idle game has no audio thread
// waking; the next sound opens it again.
#pragma once

#include "platform/audio/AudioSink.h"
#include "platform/audio/Mixer.h"

#include <limits>
#include <memory>
#include <string>

namespace platform {

class SdlAudio : public AudioSink {
  public:
    static std::unique_ptr<SdlAudio> open(std::string* error);
    ~SdlAudio() override;

    static constexpr double kRestAfter = 2;   // seconds of silence before the device goes
    static constexpr double kAskAgain = 0.25; // while something plays

    void play(const SoundRequest& request) override;
    std::string backendName() const override;
    double rest(double now) override;
    int activeVoices();
    bool resting() const { return device_ == 0; }

  private:
    SdlAudio() = default;
    bool openDevice(std::string* error);
    static void callback(void* self, unsigned char* stream, int bytes);
    unsigned device_ = 0;
    double quietSince_ = -1; // when rest() first found nothing playing; < 0: not quiet
    std::string driver_;
    Mixer mixer_;
};

} // namespace platform
