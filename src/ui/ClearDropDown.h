// A developer tool in the settings: a drop-down of "1" to the catalogue's size;
// DoClear marks the first n levels solved for the chosen "n".
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Dropdown;
}

class ClearDropDown : public platform::Component {
  public:
    platform::Dropdown* dd = nullptr; // game data

    void start() override; // fills the list with "1" .. GetLevelCount()
    void DoClear();        // clearToTheStage(selected position + 1); nothing with an empty list
};
