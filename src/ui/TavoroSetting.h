// The settings screen's controller: the entry points its switches, slider and
// buttons call. Every option lives in the save record's `option` and is saved the
// moment it changes. The switches show the saved options before the first frame.
#pragma once

#include "platform/engine/Component.h"

class ChoiceSwitch;
class ToggleSwitch;
namespace platform {
class Dropdown;
class ViewButton;
class World;
} // namespace platform

class TavoroSetting : public platform::Component {
  public:
    // --- Game data ---
    ToggleSwitch* toggleAudio = nullptr;
    ToggleSwitch* toggleVibration = nullptr;
    ToggleSwitch* toggleAutoFix = nullptr;
    ChoiceSwitch* choiceTextSize = nullptr;        // normal or large text
    ToggleSwitch* toggleSafePalette = nullptr;     // the colour-blind-safe state colours
    platform::ViewButton* backButton = nullptr;   // leaves the settings view
    ToggleSwitch* toggleNetwork = nullptr;        // developer mode, where the build has it
    platform::Dropdown* levelGroupList = nullptr; // level group, where the build has it

    void start() override; // loadFromSave()

    // --- Options ---
    // The switches (vibration, sound, auto-cross, text size, palette, then the developer
    // ones) from the options, without their events.
    void loadFromSave();
    void setVibration(bool value);       // saved; one light vibration when turned on
    void setSound(bool value);           // saved; master volume 1 or 0; one light vibration
    void setAutoFix(bool value);         // saved; one light vibration
    void setTextSize(int value);         // kTextSizeNormal or kTextSizeLarge; saved; every screen follows; one light vibration
    void setSafePalette(bool value);     // saved; the board's state colours follow; one light vibration
    void setNetwork(bool value);         // developer mode; saved; one light vibration
    void setOptionLevelGroup(int value); // saved; one light vibration

    // --- Whole-save operations ---
    void resetSave();     // a new save record, the controller reloaded, the view left, switches re-read
    void clearAllStage(); // every level solved, the view left

    // --- Navigation reports ---
    void selectLevelTapped();  // "setting_level_select_tapped"
    void selectMuseumTapped(); // "setting_museum_tapped"
    void howToPlayTapped();    // TavoroGame::LoadTutorial(false)

    // The saved sound option on the master volume (at start, so a player who turned
    // the sound off does not hear the game until the settings are opened).
    static void ApplySavedVolume(platform::World& world);

  private:
    void leaveView();
};
