// An image coloured by one colour of the state palette (StatePalette), the usual or
// the colour-blind-safe one as the option says: a completed line's check mark, the
// lesson's highlight of the line to fill. Recoloured when the option changes.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/StatePalette.h"

class PaletteImage : public platform::Component {
  public:
    // --- Game data ---
    platform::Color StatePalette::*role = &StatePalette::lineDone;

    void start() override { apply(); }
    void onEnable() override; // shown again: the option now (once started, so the data can set it up first)
    void update() override;

  private:
    void apply();
    int applied_ = -1; // the option last applied: 0 usual, 1 safe, -1 none yet
};
