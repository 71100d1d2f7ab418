/*
 * Carries options both ways: loadFromSave() sets the controls from the save record, and each
 * setter writes its option there and saves before any sound or vibration follows. Every control
 * pointer may be null and is checked before use. Actions on the game itself go through
 * SettingsGameLink.
 */
#include "ui/TavoroSetting.h"

#include "board/Tavoro.h"
#include "platform/engine/World.h"
#include "platform/ui/Dropdown.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "save/TavoroSaveManager.h"
#include "services/AnalyticsManager.h"
#include "ui/ChoiceSwitch.h"
#include "ui/SettingsGameLink.h"
#include "ui/ToggleSwitch.h"

namespace {
// Fetched on every call, so no reference taken before ResetAll() is relied on afterwards.
TavoroUserOption& options() {
    return TavoroSaveManager::SaveData().option;
}
} // namespace

void TavoroSetting::start() {
    loadFromSave();
}

void TavoroSetting::loadFromSave() {
    if (toggleVibration) toggleVibration->Init(options().enable_vibration);
    if (toggleAudio) toggleAudio->Init(options().enable_audio);
    if (toggleAutoFix) toggleAutoFix->Init(options().enable_auto_fix);
    if (choiceTextSize) choiceTextSize->Init(options().largeText() ? 1 : 0);
    if (toggleSafePalette) toggleSafePalette->Init(options().enable_safe_palette);
    // The developer controls would otherwise show their built-in state, not the saved one.
    if (toggleNetwork) toggleNetwork->Init(options().enable_dev_mode);
    // A change event wired to setOptionLevelGroup() would save and vibrate merely because the
    // screen was being filled.
    if (levelGroupList) levelGroupList->setValueWithoutNotify(options().level_group);
}

void TavoroSetting::setVibration(bool value) {
    options().enable_vibration = value;
    TavoroSaveManager::Save();
    if (value) Tavoro::DoFeelVibration();
}

void TavoroSetting::setSound(bool value) {
    options().enable_audio = value;
    TavoroSaveManager::Save();
    // ApplySavedVolume() uses the same mapping of on and off to 1 and 0; change both together.
    world().setMasterVolume(value ? 1.f : 0.f);
    Tavoro::DoFeelVibration();
}

void TavoroSetting::setAutoFix(bool value) {
    options().enable_auto_fix = value;
    TavoroSaveManager::Save();
    Tavoro::DoFeelVibration();
}

void TavoroSetting::setTextSize(int value) {
    // Any value other than kTextSizeLarge is stored as normal, so an unexpected number never
    // reaches the record.
    options().text_size = value == kTextSizeLarge ? kTextSizeLarge : kTextSizeNormal;
    TavoroSaveManager::Save();
    Tavoro::DoFeelVibration();
}

void TavoroSetting::setSafePalette(bool value) {
    options().enable_safe_palette = value;
    TavoroSaveManager::Save();
    Tavoro::DoFeelVibration();
}

void TavoroSetting::setNetwork(bool value) {
    options().enable_dev_mode = value;
    TavoroSaveManager::Save();
    Tavoro::DoFeelVibration();
}

void TavoroSetting::setOptionLevelGroup(int value) {
    options().level_group = value;
    TavoroSaveManager::Save();
    Tavoro::DoFeelVibration();
}

// Clicking the button makes leaving from code take the same route as a tap; without a button the
// view stays.
void TavoroSetting::leaveView() {
    if (backButton) backButton->click();
}

void TavoroSetting::resetSave() {
    // The reset comes first, so that what the reload reads and what the controls show at the end
    // come from the new record.
    TavoroSaveManager::ResetAll();
    SettingsGameLink::reloadGame();
    leaveView();
    Tavoro::DoFeelVibration();
    loadFromSave();
}

// With no controller connected the request only logs a warning, but the view is still left.
void TavoroSetting::clearAllStage() {
    SettingsGameLink::clearAllStage();
    leaveView();
    Tavoro::DoFeelVibration();
}

void TavoroSetting::selectLevelTapped() {
    AnalyticsManager::SendLog("setting_level_select_tapped");
}

void TavoroSetting::selectMuseumTapped() {
    AnalyticsManager::SendLog("setting_museum_tapped");
}

void TavoroSetting::howToPlayTapped() {
    SettingsGameLink::loadTutorial(false);
}

// Static and given its world, so it can run before a settings screen exists.
void TavoroSetting::ApplySavedVolume(platform::World& world) {
    world.setMasterVolume(TavoroSaveManager::SaveData().option.enable_audio ? 1.f : 0.f);
}
