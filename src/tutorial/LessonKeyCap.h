// A key cap beside a pointing hand of the lesson or a practice board: it names the key
// that does what the hand shows, for a player on the keyboard (LessonKeyRules.h).
// It sits on its own object, a child of the hand, and follows the cursor each frame.
#pragma once

#include "board/TavoroField.h" // CellXY
#include "platform/engine/Component.h"
#include "tutorial/LessonKeyRules.h"

#include <optional>

namespace platform {
class Text;
}
class CellCursor;

class LessonKeyCap : public platform::Component {
  public:
    // --- Game data ---
    const CellCursor* cursor = nullptr;
    CellXY target{-1, -1};          // the cell the hand points at; (-1, -1): the pen/cross switch
    platform::Text* label = nullptr; // the key's name on the cap

    void onEnable() override; // shows the right key at once
    void update() override;

    LessonKey key() const; // the key it names now

  private:
    void refresh();
    std::optional<LessonKey> shown_;
    bool shownJapanese_ = false;
};
