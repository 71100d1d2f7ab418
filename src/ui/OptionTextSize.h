// A label that follows the text-size option: with normal text it shows at
// `normalSize`, with large text at `largeSize`, and a label with best fit chooses
// from `normalMinSize` (or `largeMinSize`) up to that size. A label whose large text
// needs more room names its rectangle for it (`largeBox`). The option is read when
// the label starts and every frame after, so a change in the settings shows at once;
// a size set on the label by anything else gives way to the option's in the same frame.
//
//     auto& grow = label.gameObject().addComponent<OptionTextSize>();
//     grow.normalSize = 30, grow.largeSize = 38;
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform {
class Text;
}

class OptionTextSize : public platform::Component {
  public:
    // --- Game data ---
    float normalSize = 34, largeSize = 40;
    float normalMinSize = 10, largeMinSize = 10; // the bottom of best fit's range
    platform::Vec2 normalBox{}, largeBox{};     // the label's size by option; {0, 0}: as built

    void awake() override;
    void start() override { apply(); }
    void onEnable() override; // shown again: the option now (once started, so the data can set it up first)
    void update() override;

    static bool LargeOn(); // the save record's option now
    // The font size the option asks for now.
    float size() const { return large_ ? largeSize : normalSize; }
    bool showsLarge() const { return large_; }

  private:
    void apply();
    platform::Weak<platform::Text> text_;
    bool large_ = false;
    bool applied_ = false;
};
