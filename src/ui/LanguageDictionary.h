// The word table: picks Japanese or English once per start, from --lang or the
// system language, and maps each member of Words to its text. Static; Init runs
// when the game controller is created, before any view reads a word.
#pragma once

#include "ui/Words.h"

#include <functional>
#include <map>
#include <string>

class LanguageDictionary {
  public:
    // Replaces the table, decides the language, logs "it's japanese mode" or
    // "it's english mode" and fills the fourteen texts of that language.
    static void Init();
    static bool IsJapanese() { return _isJapanese; }
    static bool IsEnglish() { return !_isJapanese; }
    // The text of `word`, or "no_word" before Init or for a value outside the table.
    static std::string getWord(Words word);

    // --- Choosing the language ---
    // The setting wins when it is "ja" or "en"; otherwise the system language decides.
    static bool ChooseJapanese(const std::string& setting, const std::function<const char*(const char*)>& getenv);
    // The first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set and not empty
    // names the language; only Japanese ("ja", "ja_JP.UTF-8", "ja-JP", "ja:en") counts.
    static bool SystemLanguageIsJapanese(const std::function<const char*(const char*)>& getenv);
    static void Reset();   // back to the state before Init (each world starts clean)

  private:
    static bool _isJapanese;
    static std::map<Words, std::string> _words;
};
