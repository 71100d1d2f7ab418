// The calls the board makes into parts of the game that are not written yet: the
// ad manager's banner requests, the pop-up the game-over flow opens and the word
// table's language. Each is as small as it can be: the banner goes straight to the
// ad service, the pop-up request and the language are kept in memory (tests read
// them) and logged. Cleared with the world.
#pragma once

#include <string>
#include <vector>

class BoardStandIns {
  public:
    BoardStandIns() = delete;

    static void DisplayBanner();                  // the ad manager's banner request
    static void HideBanner();
    static void ShowPopup(const std::string& name);   // a pop-up by name ("GameOver")
    static bool IsJapanese();                     // the word table's language

    struct Record {
        std::vector<std::string> popups;          // names asked for, in order
        bool japanese = false;
    };
    static Record& record();
};
