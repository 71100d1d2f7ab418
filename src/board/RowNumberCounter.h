// The clue strip of one row or column: its number labels, the clue values in
// increasing cell index (left to right for a row, bottom to top for a column),
// greying of confirmed numbers, the flash when the line completes, the red flash when
// a wrong mark broke its clue (with the cell's own), and the check mark and highlight
// the guided and practice boards use.
#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace platform {
class GameObject;
class Image;
class Text;
struct Template;
} // namespace platform
class FadeIn;

class RowNumberCounter : public platform::Component {
  public:
    // --- Game data ---
    platform::GameObject* container = nullptr;          // parent of the number labels, in creation order
    const platform::Template* numberTemplate = nullptr; // a text label with a FadeInText
    platform::GameObject* checkObject = nullptr;        // check mark, hidden at creation
    platform::GameObject* blinkObject = nullptr;        // highlight for SetEnableBlink
    FadeIn* fadeIn = nullptr;                           // flashes when the line completes
    platform::Image* errorImage = nullptr;              // red over the strip, on a hidden object

    // --- State ---
    std::vector<platform::Text*> objs; // the labels, index-aligned with theValue
    std::vector<int> theValue;         // clue values; empty for a line without filled cells
    bool hasDone = false;              // the line is complete and not examined again

    void awake() override;

    // Adds a label for val: at the front of the lists when insertLast is set (columns
    // are added top to bottom), else at the end. A 0 is shown greyed and not stored.
    void AddNumber(int val, bool insertLast, int fontSize);
    int valueCount() const { return int(theValue.size()); }
    void setFontSize(int fontSize); // every label's (the text size changed)
    void doKakutei(int i); // greys label i; again does nothing more
    void kakuteiAll();     // flashes the strip
    void setCheckActive(bool isActive);
    void SetEnableBlink(bool f);
    // Flashes the strip red as the wrong cell flashes: up to half red in half a second,
    // held, gone 1.4 s after.
    void showError();
    bool errorShowing() const; // the flash is on
    void fixedUpdate() override;

  private:
    float errorStartTime_ = -100;
};
