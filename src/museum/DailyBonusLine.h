// One line of the daily bonus dialog: a rule's title and coins, popping in at its time.
#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace platform {
class Text;
}

class DailyBonusLine : public platform::Component {
  public:
    platform::Text* coin = nullptr;  // counts up to the rule's coins
    platform::Text* title = nullptr; // the rule's title in the player's language

    DailyBonusLine() = default;
    void setup(int c, std::string nameEn, std::string nameJp, double delay);
    void Do();

  private:
    int c_ = 0;
    std::string nameEn_, nameJp_;
};
