// One key press as the game sees it, the interface a component implements to take
// keys, and the names keys have in scripts ("left", "shift+right", "x", "enter").
// Keys are queued on the EventSystem with the pointer events, so they reach the game
// in the same input phase and in the order they came; KeyFocus (KeyFocus.h) hands
// them out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Key { Left, Right, Up, Down, Tab, Enter, Space, Backspace, Letter, ShiftReleased };

struct KeyEvent {
    Key key = Key::Enter;
    char letter = 0;    // 'a'..'z' for Key::Letter
    bool shift = false; // a Shift key is held
    bool isLetter(char c) const { return key == Key::Letter && letter == c; }
    bool operator==(const KeyEvent&) const = default;
};

class GameObject;

// A component that takes keys while the player can reach it (KeyFocus.h says when).
class KeyHandler {
  public:
    virtual ~KeyHandler() = default;
    // The object a tap must be able to reach for this to take keys; nullptr: the
    // component's own object.
    virtual const GameObject* keyReachObject() const { return nullptr; }
    // Would it take keys now (a board with a level to play)? When the focus runs past
    // either end of the focus order, the keys come back to such a handler.
    virtual bool wantsKeys() const { return true; }
    // True when this took the key; false lets focus navigation have it.
    virtual bool onKey(const KeyEvent& e) = 0;
};

// A control the focus order can land on (a button, a switch, a slider, a drop-down).
// The keyboard presses it as a tap at its centre does, so a key and a tap cannot differ.
class KeyFocusable {
  public:
    virtual ~KeyFocusable() = default;
    // May it take the focus now (a button that is not interactable may not)?
    virtual bool focusable() const { return true; }
    // A key while it has the focus, before navigation: true when taken (a slider takes
    // Left and Right, and Enter and Space, which a tap at its centre would misread).
    virtual bool onFocusedKey(const KeyEvent&) { return false; }
};

// "left", "right", "up", "down", "tab", "enter", "space", "backspace", "a".."z" and
// "shift-released", each optionally after "shift+"; nullopt for any other name.
std::optional<KeyEvent> keyFromName(std::string_view name);
std::string keyName(const KeyEvent& e);

} // namespace platform
