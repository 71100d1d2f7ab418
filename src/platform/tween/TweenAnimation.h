// A tween kept on an object as part of the game's data, played on request: a small
// reaction, a flash, an attention pulse. restart() puts the object back as it was
// when the animation first played and plays the tween again from the beginning.
// Disabling the component kills its tween.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <optional>

namespace platform {

class TweenAnimation : public Component {
  public:
    using Maker = std::function<Tween(GameObject&)>;
    TweenAnimation() = default; // no tween until setTween
    explicit TweenAnimation(Maker make, bool autoPlay = false)
        : make_(std::move(make)), autoPlay_(autoPlay) {}

    void setTween(Maker make) { make_ = std::move(make); } // builds the tween on the object
    bool autoPlay() const { return autoPlay_; } // plays when it becomes active and enabled
    void setAutoPlay(bool on) { autoPlay_ = on; } // play when it becomes active and enabled
    void play();                                  // plays unless it is playing already
    void restart();                               // back to the first state, then plays from the start
    void kill();                                      // stops the tween where it is
    bool isPlaying() const { return tween_.isActive(); } // its tween runs

    void onEnable() override;
    void onDisable() override { kill(); }

  private:
    struct Snapshot {
        RectTransform rect;
        std::optional<Color> graphic;
        std::optional<Color> picture;
        std::optional<float> group;
    };
    void takeSnapshot();
    void restoreSnapshot();
    Maker make_;
    bool autoPlay_ = false;
    std::optional<Snapshot> snapshot_;
    Tween tween_;
};

} // namespace platform
