// The whole game on a first start, with level 1 as the guided puzzle's 5 x 5 answer
// (top row first: 11111 / 11110 / 11011 / 11101 / 00100); the other levels are the
// flow tests' boards. The lesson is open on the board when a test begins.
#pragma once

#include "flow/FlowFixture.h"

#include "board/PenClose.h"
#include "board/RowNumberCounter.h"
#include "platform/ui/Text.h"
#include "ui/LanguageDictionary.h"

namespace tutorialtest {

using flowtest::CS;

inline std::string lessonCatalogue() {
    std::string s = flowtest::catalogue();
    const std::string first = "1,p1,レベル1,Level 1,5\n";
    const size_t end = s.find("2,p2,");
    return first + "1,1,1,1,1\n1,1,1,1,0\n1,1,0,1,1\n1,1,1,0,1\n0,0,1,0,0\n" + s.substr(end);
}

class TutorialFixture : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        h->resources().addText("levels", lessonCatalogue());
        startGame(false);
        h.run(0.2); // past the build's input block
    }

    int step() const { return field->tutorialStep; }
    float cellH() const { return field->cells(0, 0)->gameObject().rect().sizeDelta.y; }
    float rowY(int row) const { return field->cells(row, 0)->gameObject().rect().anchoredPosition.y; }
    float switchY() const { return field->penClose->gameObject().rect().anchoredPosition.y; }
    bool bar(int i) const { return field->tutorialRects.at(size_t(i))->activeSelf(); }
    bool pointer(int i) const { return field->tutorialObjects.at(size_t(i))->activeSelf(); }
    bool cellShown(int row, int col) const { return field->cells(row, col)->gameObject().activeSelf(); }
    std::string text() const { return field->tutorialText->text(); }
    static std::string word(Words w) { return LanguageDictionary::getWord(w); }
    void tapSwitch() { tapObject(field->penClose->gameObject()); }
    // Runs until the sliding row has landed and its bars show.
    void settle() { h.run(0.6); }

    // --- The lesson played as asked, up to the start of a step ---
    void playTo(int target) {
        struct Move {
            int before;
            std::function<void()> act;
        };
        const std::vector<Move> moves{
            {1, [&] { tapSwitch(); }},
            {2, [&] { dragRow(4, 0, 4); }},
            {4, [&] { dragRow(3, 1, 3); }},
            {6, [&] { dragRow(2, 0, 1), dragRow(2, 3, 4); }},
            {8, [&] { dragRow(1, 0, 2), tapCell(1, 4); }},
            {10, [&] { tapSwitch(); }},
            {11, [&] {
                 for (const auto& xy : field->tutorial11Poss)
                     tapCell(xy[1], xy[0]);
             }},
            {12, [&] { tapSwitch(); }},
        };
        for (const Move& m : moves) {
            if (step() >= target) return;
            if (m.before < step()) continue; // already past this move
            ASSERT_EQ(step(), m.before);
            m.act();
            settle();
        }
        ASSERT_EQ(step(), target);
    }
};

} // namespace tutorialtest
