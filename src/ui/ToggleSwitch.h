// A sliding on/off switch: a tap flips it, the knob travels between Left and Right
// in `duration` seconds and the track takes the colour of the state. onChangeValue
// tells the game's data about changes the player makes; Init sets it silently.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

namespace platform {
class GameObject;
class Image;
struct RectTransform;
} // namespace platform

class ToggleSwitch : public platform::Component, public platform::PointerPressHandler, public platform::KeyFocusable {
  public:
    // --- Game data ---
    platform::GameObject* circleObj = nullptr;        // the knob
    platform::Image* backImage = nullptr;             // the track
    float Left = -79.74f;                             // knob x when off
    float Right = 91.9f;                              // knob x when on
    platform::Color LeftColor{0.6f, 0.6f, 0.6f, 1};   // track when off
    platform::Color RightColor{0.2f, 0.75f, 0.4f, 1}; // track when on
    float duration = 0.5f;                            // seconds of knob travel
    platform::UiEvent<bool> onChangeValue;            // raised on a change by the player

    // --- State ---
    bool moving = false;    // the knob animation runs (it keeps running once arrived)
    float startTime = -100; // game time the knob started moving

    bool IsOn() const { return _isOn; }
    void IsOn(bool value); // a change by the player: animates, recolours, raises onChangeValue
    void Init(bool value); // the same, always applied and without the event
    void doToggle();       // IsOn(!IsOn())

    void start() override;
    void fixedUpdate() override;
    void onPointerPress(platform::PointerEvent& e) override;

    // Knob x `elapsed` seconds into a travel towards `on`.
    static float KnobX(float left, float right, bool on, float elapsed, float duration);

  private:
    void apply(bool value);
    bool _isOn = true;
    platform::RectTransform* circlePos = nullptr;
};
