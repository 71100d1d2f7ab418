/*
 * Checks how the word table picks its language and what it returns before Init, after it and once
 * its world is gone. Choosing is tested with a made-up environment passed in as a function, while
 * the fixture tests go through the shared settings, Init and, for an empty setting, the real
 * process environment. Settings and environment outlive a single test, so the tests that change
 * them clean up afterwards.
 */
#include "platform/engine/Harness.h"
#include "platform/services/Services.h"
#include "ui/LanguageDictionary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

using Env = std::map<std::string, std::string>;

// Mimics getenv: a missing name gives null, a name set to nothing gives an empty string. The map
// is held by reference, so it must outlive the returned function; the temporary in reader({})
// lasts until its full expression ends.
std::function<const char*(const char*)> reader(const Env& env) {
    return [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

TEST(LanguageDictionary, SystemLanguageComesFromTheLocaleVariablesInOrder) {
    struct Case {
        const char* name;
        Env env;
        bool japanese;
    };
    // The first non-empty variable decides, in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, even
    // when it names another language: LANGUAGE fr with LANG ja_JP.UTF-8 gives false. The language
    // part must be exactly ja, so jam_JM fails.
    const std::vector<Case> cases = {
        {"nothing set", {}, false},
        {"LANG Japanese", {{"LANG", "ja_JP.UTF-8"}}, true},
        {"LANG French", {{"LANG", "fr_FR.UTF-8"}}, false},
        {"LANG English", {{"LANG", "en_US.UTF-8"}}, false},
        {"C locale", {{"LANG", "C"}}, false},
        {"LANGUAGE list, Japanese first", {{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, true},
        {"LANGUAGE wins over LANG", {{"LANGUAGE", "fr"}, {"LANG", "ja_JP.UTF-8"}}, false},
        {"empty LANGUAGE is skipped", {{"LANGUAGE", ""}, {"LC_ALL", "ja_JP"}}, true},
        {"LC_ALL wins over LC_MESSAGES", {{"LC_ALL", "en_GB"}, {"LC_MESSAGES", "ja_JP"}}, false},
        {"LC_MESSAGES wins over LANG", {{"LC_MESSAGES", "ja-JP"}, {"LANG", "de_DE"}}, true},
        {"a language that only starts with ja", {{"LANG", "jam_JM"}}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageDictionary::SystemLanguageIsJapanese(reader(c.env)), c.japanese);
    }
    Env japanese{{"LANG", "ja_JP.UTF-8"}};
    // A language code in the setting beats the environment; an empty one falls back to it.
    EXPECT_FALSE(LanguageDictionary::ChooseJapanese("en", reader(japanese)));
    EXPECT_TRUE(LanguageDictionary::ChooseJapanese("ja", reader({})));
    EXPECT_TRUE(LanguageDictionary::ChooseJapanese("", reader(japanese)));
}

class WordTableTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::Services::reset(); }
    // The setting must be in place before Init, which reads it; a second call switches the table
    // to the new language.
    void initWith(const char* lang) {
        platform::Services::settings().language = lang;
        LanguageDictionary::Init();
    }
    platform::HeadlessWorld h;
};

TEST_F(WordTableTest, TheChosenLanguageFillsAllFourteenTexts) {
    EXPECT_EQ(LanguageDictionary::getWord(Words::NoVideoTitle), "no_word") << "before Init";
    EXPECT_FALSE(LanguageDictionary::IsJapanese());

    initWith("en");
    EXPECT_TRUE(h.logContains("it's english mode"));
    EXPECT_TRUE(LanguageDictionary::IsEnglish());
    EXPECT_EQ(LanguageDictionary::getWord(Words::NoVideoTitle), "SORRY");
    EXPECT_EQ(LanguageDictionary::getWord(Words::NoVideoMessage),
              "No video is currently available.\nPlease try again later.");
    EXPECT_EQ(LanguageDictionary::getWord(Words::TopDaysMessage),
              "<size=60><color='#F86809'>{0}</color></size> days until new levels!\nPlease wait a little longer.");
    EXPECT_EQ(LanguageDictionary::getWord(Words::Tutorial10),
              "Amazing! Look at the columns! Tap the toggle to <color='#FBC02D'>mark\u201cX\u201d</color>to the "
              "squares that will never be colored!");
    // The valid words are 0 to 13, so these two lie just past either end.
    EXPECT_EQ(LanguageDictionary::getWord(Words(14)), "no_word");
    EXPECT_EQ(LanguageDictionary::getWord(Words(-1)), "no_word");

    initWith("ja");
    EXPECT_TRUE(h.logContains("it's japanese mode"));
    EXPECT_TRUE(LanguageDictionary::IsJapanese());
    EXPECT_EQ(LanguageDictionary::getWord(Words::NoVideoTitle), "申し訳ありません");
    EXPECT_EQ(LanguageDictionary::getWord(Words::NoLifeRestart), "リスタート");
    EXPECT_EQ(LanguageDictionary::getWord(Words::Tutorial6),
              "お見事！数字が複数ある場合は数字の間に\n<color='#FBC02D'>1つ以上の空白マス</color>があることを示します。");
    for (int w = 0; w <= 13; ++w) {
        SCOPED_TRACE(w);
        EXPECT_NE(LanguageDictionary::getWord(Words(w)), "no_word");
    }
}

// Sets one environment variable for the life of the object, then puts the old value back.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from existing with an
        // empty value, so it is removed instead.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(WordTableTest, WithoutLangTheLocaleDecides) {
    struct Case {
        const char* name;
        const char* language;   // LANGUAGE, which comes first
        bool japanese;
    };
    const Case cases[] = {
        {"French", "fr_FR.UTF-8", false},
        {"Japanese", "ja_JP.UTF-8", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Init and undone at the end of each pass, so one case's locale can't leak into
        // the next.
        ScopedEnv env("LANGUAGE", c.language);
        initWith("");
        EXPECT_EQ(LanguageDictionary::IsJapanese(), c.japanese);
        EXPECT_EQ(LanguageDictionary::getWord(Words::TutorialSkip), c.japanese ? "スキップ" : "Skip");
    }
}

TEST(WordTable, AWorldResetEmptiesTheTable) {
    {
        platform::HeadlessWorld h;
        platform::Services::settings().language = "ja";
        LanguageDictionary::Init();
        EXPECT_TRUE(LanguageDictionary::IsJapanese());
    }
    // The world is gone but the services are not reset until below, so it is the world's end that
    // emptied the table.
    EXPECT_FALSE(LanguageDictionary::IsJapanese());
    EXPECT_EQ(LanguageDictionary::getWord(Words::TutorialSkip), "no_word");
    platform::Services::reset();
}

} // namespace
