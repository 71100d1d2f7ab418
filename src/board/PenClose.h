// The pen/cross switch: two buttons with a circle that slides behind the active
// one. Pressing it asks the board to change tool; the board then calls setPen.
#pragma once

#include "board/Tavoro.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvent.h"

namespace platform {
class Button;
class GameObject;
class Image;
struct RectTransform;
} // namespace platform
class TavoroField;

class PenClose : public platform::Component, public platform::PointerPressHandler {
  public:
    // --- Game data ---
    platform::Button* batsuButton = nullptr;
    platform::Button* penButton = nullptr;
    platform::Image* batsuSpite = nullptr; // the cross icon
    platform::Image* penSprite = nullptr;  // the pen icon
    platform::GameObject* BackCircle = nullptr;
    TavoroField* field = nullptr; // the board it switches
    float Left = -79.74f;         // circle x behind the cross button
    float Right = 91.9f;          // circle x behind the pen button
    float duration = 0.1f;        // seconds of the slide

    void start() override;
    void fixedUpdate() override;
    void onPointerPress(platform::PointerEvent& e) override;

    void setPen(Tavoro::CellStatus pen, bool vibration); // shows pen as the active tool
    void toPenMode(bool vibration) { setPen(Tavoro::CellStatus::Yes, vibration); }
    void toBatsuMode(bool vibration) { setPen(Tavoro::CellStatus::Cross, vibration); }
    void doToggle(); // asks the board for the other tool
    Tavoro::CellStatus current() const { return target; }
    bool isMoving() const { return moving; }

  private:
    static void setButtonColor(platform::Button* button, platform::Image* icon, bool isActive);
    Tavoro::CellStatus target = Tavoro::CellStatus::Yes;
    bool moving = false;
    platform::RectTransform* circlePos = nullptr;
    float startTime = 0;
};
