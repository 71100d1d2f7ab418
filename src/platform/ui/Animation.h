// Named animation states played on an object, as the game's data describes them:
// each state has a length, loops or holds its last frame, and may apply itself to
// the object at a normalised time (0 = start, 1 = one full pass). The time of a
// looping state keeps growing past 1 (its whole part counts the passes). Time runs
// on the game clock while the component is enabled.
#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AnimationState {
    std::string name;
    float length = 1; // seconds of one pass
    bool loop = true;
    std::function<void(GameObject&, float)> apply; // (object, time within the pass 0..1); may be empty
};

class Animation : public Component {
  public:
    Animation() = default;

    // --- States ---
    void addState(AnimationState state); // the first one added is the default state
    bool hasState(const std::string& name) const; // a state of that name was added
    const std::string& currentState() const { return current_; } // empty with no state

    // --- Playing ---
    // Switches to the state from time 0; an unknown name is logged and ignored.
    void play(const std::string& name);
    void rewind();                // the current state back to time 0
    float normalizedTime() const; // of the current state; 0 with no state
    void setNormalizedTime(float t); // jumps within the current state (1 = one pass)
    bool isPlaying(const std::string& name) const { return current_ == name; } // the current state
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; } // game time multiplier; 1 unless set

    void start() override;
    void update() override;

  private:
    const AnimationState* state() const;
    void applyNow();
    std::vector<AnimationState> states_;
    std::string current_;
    double time_ = 0; // seconds into the current state
    float speed_ = 1;
};

} // namespace platform
