// The whole game (scene::buildGame) in a headless world with a catalogue of its own:
// 50 levels, all 5 x 5 except level 12 (10 x 10); each one's answer is its top row.
// Recording analytics, attribution and vibration, the simulated ad network answering
// at once, and the save record in the world's temporary data folder. A test may seed
// the save record before the game starts.
#pragma once

#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "game/Heart.h"
#include "game/TavoroGame.h"
#include "game/TavoroMenuItem.h"
#include "museum/CoinSystem.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalMessaging.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/views/Graph.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "save/TavoroSaveManager.h"
#include "scene/GameView.h"
#include "support/RecordingServices.h"
#include "services/ServicesGameLink.h"
#include "ui/BoinBoin.h"
#include "ui/SettingsGameLink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

namespace flowtest {

using CS = Tavoro::CellStatus;
using LS = Tavoro::LevelStatus;

constexpr int kLevels = 50;

inline std::string catalogue() {
    std::string s;
    for (int n = 1; n <= kLevels; ++n) {
        const int size = n == 12 ? 10 : 5;
        s += std::to_string(n) + ",p" + std::to_string(n) + ",レベル" + std::to_string(n) + ",Level " +
             std::to_string(n) + "," + std::to_string(size) + "\n";
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c)
                s += std::string(c ? "," : "") + (r == 0 ? "1" : "0");
            s += "\n";
        }
    }
    return s;
}

class FlowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        services.install(h, {.messaging = true});
        analytics = services.analytics;
        attribution = services.attribution;
        messaging = services.messaging;
        network = services.network;
        h->resources().addText("levels", catalogue());
        h->resources().addPicture("level_images/default",
                                  platform::Picture(10, 10, platform::Color::white()));
    }
    // Writes a save record before the game starts.
    void seed(const std::function<void(TavoroSaveData&)>& change) {
        TavoroSaveManager::Init();
        change(TavoroSaveManager::SaveData());
        TavoroSaveManager::Save();
    }
    // A save of a player who has started before (at `firstStart`, UTC).
    void seedReturning(const std::string& firstStart = "2026/01/01 12:00:00",
                       const std::function<void(TavoroSaveData&)>& more = {}) {
        seed([&](TavoroSaveData& d) {
            d.is_first_time = false;
            d.first_time_utc = firstStart;
            // today's museum bonus is already taken, so its dialog stays out of these tests
            d.past_daily_rewarded_day = h->localNow().format("yyyy/MM/dd");
            if (more) more(d);
        });
    }
    // "yyyy/MM/dd HH:mm:ss" of the world's UTC time `minutes` ago.
    std::string utcMinutesAgo(int minutes) {
        return h->utcNow().addSeconds(-std::int64_t(minutes) * 60).format("yyyy/MM/dd HH:mm:ss");
    }
    // Builds the game and runs its start-up (the first frame) and a little more. A later
    // start opens the museum; with `toLevelSelect` the player then goes to the level
    // select, where these tests play.
    void startGame(bool toLevelSelect = true) {
        g = scene::buildGame(h.world());
        game = g.game;
        field = g.field;
        h.frame();
        h.run(0.2);
        if (toLevelSelect && node() == "Museum") {
            g.graph->activate("LevelSelect", false);
            h.frame();
        }
    }

    // --- Reading ---
    TavoroMenuItem& entry(int index) { return *game->menuItems.at(size_t(index)); }
    bool bounces(int index) { return game->menuItemBoins.at(size_t(index))->enabled(); }
    const std::string& node() { return g.graph->activeNode(); }
    int count(const char* event) const { return analytics->count(event); }
    bool attributed(const std::string& name) const {
        for (const auto& e : attribution->events())
            if (e == name) return true;
        return false;
    }
    platform::PopupManager& popups() { return platform::PopupManager::of(h.world()); }
    platform::Popup* openPopup(const std::string& name) {
        for (platform::Popup* p : popups().open())
            if (p->name() == name) return p;
        return nullptr;
    }
    int openCount(const std::string& name) {
        int n = 0;
        for (platform::Popup* p : popups().open())
            if (p->name() == name) ++n;
        for (platform::Popup* p : popups().waiting())
            if (p->name() == name) ++n;
        return n;
    }
    std::string savedFile() const {
        std::ifstream in(TavoroSaveManager::GetSaveDataFilePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    TavoroProgressData* stored(int n) {
        auto& p = TavoroSaveManager::SaveData().progress_data;
        auto it = p.find(n);
        return it == p.end() ? nullptr : &it->second;
    }
    int stage() const { return field->level.stageNo; }

    // --- Acting through the pointer ---
    platform::EventSystem& input() { return platform::EventSystem::of(h.world()); }

    // --- Acting through the keyboard ---
    void key(const std::string& name) { // "left", "shift+right", "enter", ...: one frame
        auto k = platform::keyFromName(name);
        ASSERT_TRUE(k) << name;
        input().queueKey(*k);
        h.frame();
    }
    void keys(std::initializer_list<const char*> names) {
        for (const char* n : names)
            key(n);
    }
    platform::KeyFocus& focus() { return platform::KeyFocus::of(h.world()); }

    void tapObject(platform::GameObject& o) {
        input().queueTapOn(o);
        h.frame();
    }
    void tapButton(platform::Button& b) { tapObject(b.gameObject()); }
    void tapPopupButton(const std::string& name, size_t index) {
        platform::Popup* p = openPopup(name);
        ASSERT_NE(p, nullptr) << name << " is not open";
        ASSERT_NE(p->button(index), nullptr);
        tapButton(*p->button(index));
    }
    // Scrolls the level select so that entry `index` sits in the middle of the list, as
    // a player drags it into view before tapping it.
    void scrollToEntry(int index) {
        platform::ScrollView& scroll = *g.menu.scroll;
        const platform::GameObject& list = scroll.gameObject();
        const float middle = list.canvasCenter().y;
        float best = scroll.verticalNormalizedPosition(), bestGap = 1e9f;
        for (int i = 0; i <= 200; ++i) {
            scroll.setVerticalNormalizedPosition(float(i) / 200);
            const float gap = std::abs(entry(index).gameObject().canvasCenter().y - middle);
            if (gap < bestGap) bestGap = gap, best = float(i) / 200;
        }
        scroll.setVerticalNormalizedPosition(best);
    }
    // Taps a menu entry (scrolled into view), going back to the level select from the board first.
    void tapEntry(int index) {
        scrollToEntry(index);
        tapObject(entry(index).gameObject());
    }
    void openFromMenu(int index) {
        if (!g.menu.view->isVisible()) {
            tapButton(*g.menuButton);
            h.run(0.5);
        }
        tapEntry(index);
        h.run(0.3);
    }
    platform::GameObject& cellObject(int row, int col) { return field->cells(row, col)->gameObject(); }
    void tapCell(int row, int col) {
        input().queuePressOn(cellObject(row, col));
        h.frame();
        input().queueReleaseOn(cellObject(row, col));
        h.frame();
    }
    // Drags the pen along row `row` from column `from` to column `to`.
    void dragRow(int row, int from, int to) {
        input().queuePressOn(cellObject(row, from));
        h.frame();
        for (int c = from + 1; c <= to; ++c) {
            input().queueMoveOn(cellObject(row, c));
            h.frame();
        }
        input().queueReleaseOn(cellObject(row, to));
        h.frame();
    }
    // Solves the board as a player would: the answer's top row in one drag.
    void solveBoard() {
        h.run(0.6); // past any refusal after the build or a wrong mark
        dragRow(field->height - 1, 0, field->width - 1);
    }
    // Runs frames until game time t (seconds).
    void runTo(double t) {
        while (h->time() < t - 1e-9)
            h.frame();
    }

    platform::HeadlessWorld h;
    testsupport::RecordingServices services; // after the world: its services go first
    platform::RecordingAnalytics* analytics = nullptr;
    platform::RecordingAttribution* attribution = nullptr;
    platform::SimulatedAdNetwork* network = nullptr;
    platform::LocalMessaging* messaging = nullptr;
    scene::GameScene g;
    TavoroGame* game = nullptr;
    TavoroField* field = nullptr;
};

} // namespace flowtest
