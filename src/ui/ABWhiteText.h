// One of two looks for a text: white while IsWhiteMode is on, its own colour
// otherwise (alpha kept). Applied when it becomes active and before its first frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {
class Text;
}

class ABWhiteText : public platform::Component {
  public:
    static bool IsWhiteMode; // off unless something turns it on

    platform::Color white{1, 1, 1, 1};
    platform::Color defaultColor;   // the text's colour, taken when created
    platform::Text* text = nullptr; // its own

    void awake() override;
    void onEnable() override { apply(); }
    void start() override { apply(); }
    void apply();
};
