/*
 * Runs the label component frame by frame in a headless world and checks what it does to its text.
 * The scene fills the word table, then adds the label and the component; the tests change the save
 * record or the text between frames and look at the label afterwards.
 */
#include "platform/engine/Harness.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "ui/LanguageDictionary.h"
#include "ui/SetTextFromDictionary.h"

#include <gtest/gtest.h>

namespace {

// A label with the component, in a world whose word table is English.
struct LabelScene {
    // The word is assigned after the component is added, which works because the component first
    // acts in the next frame, not on being added.
    explicit LabelScene(Words word, const char* lang = "en") {
        platform::Services::settings().language = lang;
        LanguageDictionary::Init();
        auto& obj = h->createObject("Label");
        text = &obj.addComponent<platform::Text>();
        text->setText("placeholder");
        setter = &obj.addComponent<SetTextFromDictionary>();
        setter->word = word;
    }
    // This body runs while the world still exists, since members are destroyed after it.
    ~LabelScene() { platform::Services::reset(); }
    platform::HeadlessWorld h;   // 2026/01/01 12:00:00 UTC
    platform::Text* text = nullptr;
    SetTextFromDictionary* setter = nullptr;
};

TEST(SetTextFromDictionary, AnOrdinaryWordIsSetOnceAtStart) {
    LabelScene s(Words::NoLifeTitle, "ja");
    EXPECT_EQ(s.text->text(), "placeholder");
    s.h.frame();
    EXPECT_EQ(s.text->text(), "ライフがありません");
    EXPECT_EQ(s.setter->text, s.text);
    s.text->setText("changed by the view");
    s.h.frames(3);
    EXPECT_EQ(s.text->text(), "changed by the view") << "never touched again";
}

TEST(SetTextFromDictionary, TheCountdownFollowsTheSaveRecord) {
    LabelScene s(Words::TopDaysMessage);
    auto& record = TavoroSaveManager::SaveData();
    // Seven less three whole days gives the 4 expected below.
    record.solved_all_time_utc = "2025/12/29 10:00:00";   // three days and two hours ago
    s.h.frame();
    EXPECT_TRUE(s.text->enabled());
    EXPECT_EQ(s.text->text(),
              "<size=60><color='#F86809'>4</color></size> days until new levels!\nPlease wait a little longer.");
    EXPECT_EQ(s.setter->pastSolvedTime, "2025/12/29 10:00:00");

    // At seven days the text is hidden, yet the component keeps running: the newer time below
    // brings it back with 7.
    record.solved_all_time_utc = "2025/12/25 12:00:00";   // exactly seven days ago
    s.h.frame();
    EXPECT_FALSE(s.text->enabled());

    record.solved_all_time_utc = "2026/01/01 11:00:00";
    s.h.frame();
    EXPECT_TRUE(s.text->enabled());
    EXPECT_NE(s.text->text().find(">7<"), std::string::npos);

    record.solved_all_time_utc.clear();   // the last level is no longer solved
    s.h.frame();
    EXPECT_FALSE(s.text->enabled());
}

TEST(SetTextFromDictionary, NothingStoredHidesTheCountdownAtStart) {
    LabelScene s(Words::TopDaysMessage);
    s.h.frame();
    EXPECT_FALSE(s.text->enabled());
    // The hidden label keeps its old text.
    EXPECT_EQ(s.text->text(), "placeholder");
}

} // namespace
