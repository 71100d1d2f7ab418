// A two-choice segmented control: a pill holding two buttons side by side, the chosen
// one on a thumb that slides under it in `duration` seconds, its caption in
// `chosenTextColor` and the other's in `otherTextColor`. The game's data wires each
// button's tap (or the keyboard's press of it) to Value(i); onChangeValue tells it
// about changes the player makes, and Init sets the choice silently.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiEvent.h"

#include <array>

namespace platform {
class Button;
class GameObject;
class Text;
} // namespace platform

class ChoiceSwitch : public platform::Component {
  public:
    // --- Game data ---
    std::array<platform::Button*, 2> choices{}; // left, right
    std::array<platform::Text*, 2> captions{};
    platform::GameObject* thumb = nullptr;      // slides under the chosen button
    std::array<float, 2> thumbX{};              // its x under either button
    platform::Color chosenTextColor = platform::Color::white();
    platform::Color otherTextColor = platform::Color::black();
    float duration = 0.25f;                     // seconds of the thumb's travel
    platform::UiEvent<int> onChangeValue;       // raised on a change by the player

    int Value() const { return value_; }
    void Value(int value); // a change by the player (0 or 1): slides, recolours, raises onChangeValue
    void Init(int value);  // the same, always applied and without the event

    void start() override;
    void fixedUpdate() override;

    // The thumb's x `elapsed` seconds into a travel from `from` to `to`.
    static float ThumbX(float from, float to, float elapsed, float duration);

  private:
    void apply(int value);
    int value_ = 0;
    float from_ = 0;         // the thumb's x when it set off
    float startTime_ = -100; // game time it set off; long ago before the first frame
};
