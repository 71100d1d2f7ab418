// A headless world with the board view, a small catalogue of its own, the save
// record read from the world's temporary data folder, and recording analytics and
// vibration. Helpers press, drag and release on cells through the pointer queue.
#pragma once

#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/RowNumberCounter.h"
#include "board/TavoroField.h"
#include "game/Heart.h"
#include "game/TavoroGame.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/Vibration.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"
#include "ui/FadeIn.h"
#include "ui/FadeInText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace boardtest {

using CS = Tavoro::CellStatus;

// Level 1: the guided 5 x 5. Level 7: a 5 x 5 with a picture. Level 12: a 10 x 10
// whose fourth grid line (row 6 after the flip) is empty. Level 20: no rows.
inline const char* kCatalogue = "1,lesson,はじめ,Lesson,5\n"
                                "1,1,1,1,1\n"
                                "1,0,0,0,0\n"
                                "1,1,1,0,0\n"
                                "0,0,0,0,1\n"
                                "1,0,1,0,1\n"
                                "7,p7,ねこ,Cat,5\n"
                                "0,1,1,1,0\n" // row 4 (top)
                                "1,0,0,0,1\n"
                                "1,1,0,1,1\n"
                                "0,0,0,0,0\n" // row 1: no filled cell
                                "1,1,1,0,1\n" // row 0 (bottom)
                                "12,p12,いぬ,Dog,10\n"
                                "1,1,1,1,1,1,1,1,1,1\n"
                                "1,0,0,0,0,0,0,0,0,1\n"
                                "1,0,1,1,0,0,1,1,0,1\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "1,0,0,0,1,1,0,0,0,1\n"
                                "1,0,0,1,1,1,1,0,0,1\n"
                                "1,0,0,0,0,0,0,0,0,1\n"
                                "1,0,1,0,0,0,0,1,0,1\n"
                                "1,0,0,1,1,1,1,0,0,1\n"
                                "1,1,1,1,1,1,1,1,1,1\n";

class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::reset();
        auto a = std::make_unique<platform::RecordingAnalytics>();
        analytics = a.get();
        platform::Services::install(std::move(a));
        auto v = std::make_unique<platform::RecordingVibration>();
        vibration = v.get();
        platform::Services::install(std::move(v));
        TavoroSaveManager::Init();
        h->resources().addText("levels", kCatalogue);
        // Level 7's picture: 10 x 10, each pixel coloured by its position (y from the bottom).
        platform::Picture pic(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                pic.setPixel(x, y, {x / 10.f, y / 10.f, 0.5f, 1});
        h->resources().addPicture("level_images/p7", pic);
        field = scene::buildBoardView(h.world());
        game = TavoroGame::instance;
    }
    void TearDown() override { platform::Services::reset(); }

    // Opens level n and lets the 0.1 s input block after the build pass.
    void open(int n, const TavoroProgressData* progress = nullptr) {
        std::string error;
        ASSERT_TRUE(scene::openLevel(h.world(), n, &error, progress)) << error;
        h.run(0.2);
    }

    Cell& cell(int row, int col) { return *field->cells(row, col); }
    platform::GameObject& cellObject(int row, int col) { return cell(row, col).gameObject(); }
    CS mark(int row, int col) { return cell(row, col).state(); }
    platform::EventSystem& input() { return platform::EventSystem::of(h.world()); }
    void press(int row, int col) {
        input().queuePressOn(cellObject(row, col));
        h.frame();
    }
    void moveTo(int row, int col) {
        input().queueMoveOn(cellObject(row, col));
        h.frame();
    }
    void release(int row, int col) {
        input().queueReleaseOn(cellObject(row, col));
        h.frame();
    }
    void tap(int row, int col) {
        press(row, col);
        release(row, col);
    }
    TavoroProgressData* stored(int n) {
        auto& p = TavoroSaveManager::SaveData().progress_data;
        auto it = p.find(n);
        return it == p.end() ? nullptr : &it->second;
    }
    std::string marksText() { // rows top first: Y, x or .
        std::string s;
        for (int r = field->height - 1; r >= 0; --r) {
            for (int c = 0; c < field->width; ++c) {
                CS m = mark(r, c);
                s += m == CS::Yes ? 'Y' : m == CS::Cross ? 'x' : '.';
            }
            s += '\n';
        }
        return s;
    }

    platform::HeadlessWorld h;
    platform::RecordingAnalytics* analytics = nullptr;
    platform::RecordingVibration* vibration = nullptr;
    TavoroField* field = nullptr;
    TavoroGame* game = nullptr;
};

} // namespace boardtest
