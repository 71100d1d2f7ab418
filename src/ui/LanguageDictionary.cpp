/*
 * Chooses one of two languages and serves texts from a table keyed by Words. Init makes the choice
 * from the setting or the environment, then copies that language's column into the static map that
 * getWord reads. The flag and the map are shared by the whole program, so Init has to run before a
 * lookup can find a text, and Reset empties both between worlds.
 */
#include "ui/LanguageDictionary.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"

#include <cstdlib>
#include <string_view>

// False also stands for "not chosen yet": before Init, IsEnglish is true although getWord has no
// texts.
bool LanguageDictionary::_isJapanese = false;
std::map<Words, std::string> LanguageDictionary::_words;

namespace {

// Both texts sit in one row, so a word cannot be added for one language and forgotten for the
// other without it showing here.
struct WordTexts {
    Words word;
    const char* japanese;
    const char* english;
};

// "\n" is a line break; the markup is rendered by the text labels.
const WordTexts kTexts[] = {
        {Words::TopDaysMessage, "レベル追加まであと <size=60><color='#F86809'>{0}</color></size> 日！\n今しばらくお待ち下さい。",
         "<size=60><color='#F86809'>{0}</color></size> days until new levels!\nPlease wait a little longer."},
        {Words::NoVideoTitle, "申し訳ありません",
         "SORRY"},
        {Words::NoVideoMessage, "現在、視聴可能なビデオがありません。\n後ほど、お試しください。",
         "No video is currently available.\nPlease try again later."},
        {Words::NoLifeTitle, "ライフがありません",
         "Out of Lives!"},
        {Words::NoLifeHeart, "ライフを回復する",
         "Get More Lives"},
        {Words::NoLifeRestart, "リスタート",
         "Restart"},
        {Words::TutorialSkip, "スキップ",
         "Skip"},
        {Words::Tutorial1, "マスを塗りつぶして、パズルを解いていきます。まずは、トグルボタンをタップして<color='#FBC02D'>塗りつぶしモード</color>に切り替えましょう！",
         "This puzzle is solved while coloring squares. First, switch to <color='#FBC02D'>the coloring mode</color> by tapping the toggle!"},
        {Words::Tutorial2, "すごい！<color='#FBC02D'>数字</color>は色塗るマスの数を表しています。数字をヒントに色を塗ってみましょう！",
         "Great! <color='#FBC02D'>Numbers</color> show how many squares to be colored. Let's color with the numbers as clues!"},
        {Words::Tutorial4, "素晴らしい！次の行では、すでに1マス目に色が塗られているので、<color='#FBC02D'>4マスになるように</color>塗りましょう！",
         "Awesome! In the next line, one square is already colored, so let's color so that it becomes <color='#FBC02D'>4 squares</color>!"},
        {Words::Tutorial6, "お見事！数字が複数ある場合は数字の間に\n<color='#FBC02D'>1つ以上の空白マス</color>があることを示します。",
         "Fantastic! If there are multiple numbers, there must be at <color='#FBC02D'>least one blank</color> square between each sequence."},
        {Words::Tutorial8, "最高！数字の順序も重要です。表示されている数字は、<color='#FBC02D'>色を塗るマスの順序と同じ</color>です。",
         "Excellent! Order is important too. Number order is the same as <color='#FBC02D'>the order of the square</color> to be colored."},
        {Words::Tutorial10, "言うことなし！縦の列も見てください！トグルボタンをタップして、<color='#FBC02D'>絶対に塗らないマスにX</color>をつけましょう！",
         "Amazing! Look at the columns! Tap the toggle to <color='#FBC02D'>mark“X”</color>to the squares that will never be colored!"},
        {Words::Tutorial12, "完璧！トグルボタンをタップして、<color='#FBC02D'>最後の1マス</color>を塗りつぶしましょう！",
         "Perfect! Tap the toggle to color <color='#FBC02D'>the last square</color>!"},
};

// The constant exists for its initialiser, which registers the hook during static initialisation,
// with no call from elsewhere.
const bool kResetHook = [] {
    platform::World::addResetHook("LanguageDictionary", [] { LanguageDictionary::Reset(); });
    return true;
}();

} // namespace

bool LanguageDictionary::SystemLanguageIsJapanese(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // An empty variable counts as unset, so the search goes on to the next name.
        if (!value || !*value) continue;
        std::string_view v(value);
        // LANGUAGE may list several, "ja:en"; the first is the one in use
        v = v.substr(0, v.find(':'));
        // The first variable with a value settles it: LANGUAGE "en:ja" is cut to "en" and gives
        // false, even if LANG is "ja_JP.UTF-8".
        if (v.size() < 2 || v.substr(0, 2) != "ja") return false;
        // The third character must end the language code, so "ja_JP" passes while a longer code
        // such as "jam" does not.
        return v.size() == 2 || v[2] == '_' || v[2] == '-' || v[2] == '.' || v[2] == '@';
    }
    return false;
}

// A setting other than these two exact strings, an empty one included, leaves the choice to the
// environment.
bool LanguageDictionary::ChooseJapanese(const std::string& setting, const std::function<const char*(const char*)>& getenv) {
    if (setting == "ja") return true;
    if (setting == "en") return false;
    return SystemLanguageIsJapanese(getenv);
}

void LanguageDictionary::Init() {
    _words = {};
    (void)kResetHook;
    _isJapanese = ChooseJapanese(platform::Services::settings().language,
                                 [](const char* name) -> const char* { return std::getenv(name); });
    platform::log().info(_isJapanese ? "it's japanese mode" : "it's english mode");
    // Needs the flag set above; the texts are copied into strings, so a later change of the flag
    // alone would not change them.
    for (auto& t : kTexts) _words[t.word] = _isJapanese ? t.japanese : t.english;
}

std::string LanguageDictionary::getWord(Words word) {
    // Uses find because operator[] would add an empty entry for a missing word.
    auto it = _words.find(word);
    return it == _words.end() ? "no_word" : it->second;
}

void LanguageDictionary::Reset() {
    _isJapanese = false;
    _words.clear();
}
