// Everything the desktop program does before the first frame, shared by the window
// and the offscreen run: settings, services, the font and the first screen.
#pragma once

#include "platform/ui/KeyEvent.h"

#include "platform/render/Font.h"
#include "platform/render/LaunchOptions.h"

#include <memory>
#include <string>

namespace platform {
class World;
}

// Fills the service settings from the data folder's "settings.txt", the environment
// and the command line, and installs the desktop services. Returns false (and a
// message) when the settings file is malformed.
bool applySettings(const platform::LaunchOptions& options, platform::World& world, std::string* error);
// Builds the first screen: catalogue level `options.level` on the board when asked
// for, else the start screen. False (and why) when the level cannot be opened.
bool buildFirstScreen(const platform::LaunchOptions& options, platform::World& world, std::string* error);
// What the player should hear about the save file at start (a damaged file, a run
// that cannot save), or "" when all is well. The window shows it in a message box.
std::string saveNotice();
// Whether the texts are Japanese: --lang, else the system language from the environment.
bool wantsJapanese(const platform::LaunchOptions& options);
// Escape: the back operation (platform/views/BackHandler.h) closes what is on top,
// else leaves the screen for the one the player came from.
void goBack(platform::World& world);
// Hands a key to the game (platform/ui/KeyFocus.h says where it goes). While a
// full-screen ad is up, only the ad's close button can take the focus, as with taps.
void sendKey(platform::World& world, const platform::KeyEvent& key);
