// The browser's sound: each clip becomes a Web Audio buffer the first time it plays,
// and every request starts a buffer source at the request's volume. Browsers let a
// page make sound only after the player has touched it, so the page opens its audio
// context on the first tap or key (web/tavoro.js); until then requests are dropped,
// as with the silent back end. The context is suspended again once every sound has
// ended, so a quiet page costs no audio work.
#pragma once

#include "platform/audio/AudioSink.h"

#include <map>

namespace platform {

class WebAudioSink : public AudioSink {
  public:
    void play(const SoundRequest& request) override;
    std::string backendName() const override { return "Web Audio"; }
    int played() const { return played_; } // requests the page took

  private:
    // The page's buffer number for each clip (held, so no other clip takes its address).
    std::map<std::shared_ptr<const SoundClip>, int> ids_;
    int played_ = 0;
};

} // namespace platform
