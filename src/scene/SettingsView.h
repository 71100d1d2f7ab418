// The settings view, as the game's data builds it on the 750 x 1334 design canvas:
// the vibration, sound and auto-cross switches, the night overlay's darkness slider,
// the text size (normal or large) and the colour-blind-safe colours,
// how-to-play, level-select and museum buttons, a back button, a reset of the player's
// progress (asked first), and (in development runs) developer mode, level group, reset
// and clear tools. Also the full-screen
// night overlay, which is not part of the view and stays over every screen.
//
// The game flow attaches the one view to both settings nodes and names where the
// level-select and museum buttons go:
//
//     scene::SettingsView s = scene::buildSettingsView(world);
//     graph.addNode("Setting1", {s.view});
//     graph.addNode("Setting2", {s.view});
//     s.levelSelectButton->setNode("Game");
//     s.museumButton->setNode("Museum");
//     s.backButton->setNode(...);           // it hides the view in any case
//     s.nightOverlay->setAsLastSibling();   // after the other screens are built
#pragma once

#include "platform/engine/World.h"

class ChoiceSwitch;
class ClearDropDown;
class NightMode;
class NightModeSlider;
class TavoroSetting;
class ToggleSwitch;
namespace platform {
class Button;
class Dropdown;
class Slider;
class View;
class ViewButton;
} // namespace platform

namespace scene {

struct SettingsViewOptions {
    platform::GameObject* parent = nullptr; // nullptr: the canvas
    bool developerControls = false;         // developer mode, level group, reset, clear
    bool applySavedVolume = true;           // the saved sound option on the master volume now
};

// Everything the game flow and tests reach in the built view.
struct SettingsView {
    platform::GameObject* root = nullptr; // "SettingView", hidden until a node shows it
    platform::View* view = nullptr;
    TavoroSetting* setting = nullptr;
    ToggleSwitch* vibration = nullptr;
    ToggleSwitch* audio = nullptr;
    ToggleSwitch* autoFix = nullptr;
    platform::Slider* nightSlider = nullptr;
    NightModeSlider* nightModeSlider = nullptr;
    ChoiceSwitch* textSize = nullptr;   // 0 normal, 1 large
    ToggleSwitch* safePalette = nullptr; // the colour-blind-safe state colours
    platform::GameObject* nightOverlay = nullptr; // "NightOverlay", under the canvas
    NightMode* nightMode = nullptr;
    platform::Button* howToPlayButton = nullptr;
    platform::ViewButton* levelSelectButton = nullptr;
    platform::ViewButton* museumButton = nullptr;
    platform::ViewButton* backButton = nullptr;
    platform::Button* resetProgressButton = nullptr; // asks with the pop-up "ResetProgress", then resets
    platform::GameObject* practiceSlot = nullptr;    // where the practice screen's entry button goes
    // Developer controls (nullptr unless asked for).
    ToggleSwitch* devMode = nullptr;
    platform::Dropdown* levelGroup = nullptr;
    platform::Button* resetButton = nullptr;
    platform::Button* clearAllButton = nullptr;
    ClearDropDown* clearDropDown = nullptr;
    platform::Button* clearToButton = nullptr;
};

inline constexpr float kNightSliderMax = 0.8f; // the darkest overlay the slider offers
inline constexpr int kLevelGroups = 3;         // choices of the level-group drop-down
// The pop-up that asks before a player's progress is reset: button 0 keeps it, button 1
// resets. The game flow registers it (registerFlowPopups).
inline constexpr const char* kResetProgressPopup = "ResetProgress";

// Builds the settings view (hidden) and the night overlay, wired to the save record's options.
SettingsView buildSettingsView(platform::World& world, const SettingsViewOptions& options = {});

} // namespace scene
