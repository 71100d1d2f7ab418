// One board cell: its mark and how it shows it (a filled square for Yes, a cross
// for Cross), its frame picture, the red flash after a wrong mark, the flash when
// its line completes (crossing itself when auto-cross is on), the hint flash, and at
// the clear the fade to its colour from the level picture, with a corner shape on
// the four corner cells.
#pragma once

#include "board/Tavoro.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/resources/Picture.h"

#include <memory>

namespace platform {
class Image;
}
class FadeIn;

class Cell : public platform::Component {
  public:
    using PicturePtr = std::shared_ptr<const platform::Picture>;

    // --- Game data ---
    platform::GameObject* isPainted = nullptr; // the Yes mark
    platform::GameObject* isBatsu = nullptr;   // the Cross mark
    platform::GameObject* objError = nullptr;  // the red error overlay
    platform::Image* waku = nullptr;           // the frame picture
    FadeIn* ans = nullptr;                     // the answer-colour overlay
    FadeIn* blink = nullptr;                   // the completion flash
    FadeIn* blink_hint = nullptr;              // the hint flash
    PicturePtr maskSpriteTL, maskSpriteTR, maskSpriteBL, maskSpriteBR;

    // --- Taken at creation ---
    platform::Image* errorSprite = nullptr;
    platform::Image* maruSprite = nullptr;
    platform::Image* batsuSprite = nullptr;
    platform::Image* ansSprite = nullptr;
    platform::Image* maskImage = nullptr; // the cell's own image
    PicturePtr maskSprite;                // the corner shape chosen at the build

    int posXi = 0; // column
    int posYi = 0; // row (0 at the bottom)

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    Tavoro::CellStatus state() const { return _state; }
    void setState(Tavoro::CellStatus check); // shows exactly the mark of `check`
    void setBGSprite(PicturePtr s);          // the frame picture
    // The answer colour (shown only at the clear) and the corner shape, if any.
    void setAnsColor(platform::Color c, bool tl, bool tr, bool bl, bool br);
    void showError(); // the red flash after a wrong mark

    void Blink(float delay);     // completion flash after delay seconds
    void BlinkHint(float delay); // hint flash after delay seconds
    void AnsFadeIn(float delay); // answer fade after delay seconds

    // The scheduled steps.
    void callInvoke();
    void callHintInvoke();
    void ansInvoke();

    float errorStartTime() const { return errorStartTime_; }

  private:
    Tavoro::CellStatus _state = Tavoro::CellStatus::None;
    float errorStartTime_ = 0;
};
