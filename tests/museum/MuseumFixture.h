// The whole game (scene::buildGame) with its museum view in a
// headless world: a catalogue of 50 small levels whose pictures are numbered like the
// game's ("001.png" ... "050.png"), recording analytics and vibration, the simulated
// ad network answering at once (a test may switch videos off), the save record in the
// world's temporary data folder. A test seeds the save, then starts the game and
// opens the museum.
#pragma once

#include "game/TavoroGame.h"
#include "museum/CoinSystemMuseum.h"
#include "museum/DailyReword.h"
#include "museum/MuseumItem.h"
#include "museum/TavoroMuseum.h"
#include "museum/Visiter.h"
#include "museum/WallImage.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/Attribution.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "scene/GameView.h"
#include "scene/MuseumView.h"
#include "services/ServicesGameLink.h"
#include "support/RecordingServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace museumtest {

constexpr int kLevels = 50;

inline std::string pictureName(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d.png", n);
    return buf;
}

inline std::string catalogue() {
    std::string s;
    for (int n = 1; n <= kLevels; ++n) {
        s += std::to_string(n) + "," + pictureName(n) + ",作品" + std::to_string(n) + ",Art " + std::to_string(n) +
             ",5\n";
        for (int r = 0; r < 5; ++r)
            s += r == 0 ? "1,1,1,1,1\n" : "0,0,0,0,0\n";
    }
    return s;
}

class MuseumFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        services.install(h);
        analytics = services.analytics;
        network = services.network;
        h->resources().addText("levels", catalogue());
        h->resources().addPicture("level_images/default", platform::Picture(10, 10, platform::Color::white()));
        h.setUtc({2026, 3, 10, 12, 0, 0});
    }

    // Writes the save record of a returning player before the game starts.
    void seed(const std::function<void(TavoroSaveData&)>& change = {}) {
        TavoroSaveManager::Init();
        auto& d = TavoroSaveManager::SaveData();
        d.is_first_time = false;
        d.first_time_utc = "2026/01/01 12:00:00";
        if (change) change(d);
        TavoroSaveManager::Save();
    }
    // Marks levels solved (and, with `owned`, their artworks owned) in the seed.
    static void solve(TavoroSaveData& d, std::initializer_list<int> levels, bool owned) {
        for (int n : levels) {
            d.solved_level[n] = true;
            d.purchased_level[pictureName(n)] = owned;
        }
    }
    // Builds the game and the museum and runs the start-up.
    void startGame() {
        g = scene::buildGame(h.world());
        m = g.museum;
        // The tests open the museum themselves, so the start-up leaves it closed.
        g.game->museumView = nullptr;
        h.frame();
        h.run(0.2);
    }
    // Shows the museum view and lets the set-up routine finish.
    void openMuseum() {
        m.view->show(false);
        h.run(0.5);
    }
    void closeMuseum() {
        m.view->hide(false);
        h.frame();
    }

    TavoroMuseum& museum() { return *m.museum; }
    TavoroSaveData& save() { return TavoroSaveManager::SaveData(); }
    const MuseumItemData& offer(int position) { return museum().museumItemDatas.at(size_t(position)); }
    MuseumItem& entry(int position) { return *museum().items.at(size_t(position)); }
    void tapEntry(int position) {
        auto* b = entry(position).gameObject().getComponent<platform::Button>();
        ASSERT_NE(b, nullptr);
        b->click();
        h.frame();
    }
    platform::PopupManager& popups() { return platform::PopupManager::of(h.world()); }
    int openCount(const std::string& name) {
        int n = 0;
        for (platform::Popup* p : popups().open())
            if (p->name() == name) ++n;
        for (platform::Popup* p : popups().waiting())
            if (p->name() == name) ++n;
        return n;
    }
    platform::Popup* openPopup(const std::string& name) {
        for (platform::Popup* p : popups().open())
            if (p->name() == name) return p;
        return nullptr;
    }
    void tapPopupButton(const std::string& name, size_t index) {
        platform::Popup* p = openPopup(name);
        ASSERT_NE(p, nullptr) << name << " is not open";
        ASSERT_NE(p->button(index), nullptr);
        p->button(index)->click();
        h.frame();
    }
    std::string savedFile() const {
        std::ifstream in(TavoroSaveManager::GetSaveDataFilePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The record as the file holds it now (read into a fresh record).
    int count(const char* event) const { return analytics->count(event); }

    platform::HeadlessWorld h;
    testsupport::RecordingServices services; // after the world: its services go first
    platform::RecordingAnalytics* analytics = nullptr;
    platform::SimulatedAdNetwork* network = nullptr;
    scene::GameScene g;
    scene::MuseumScene m;
};

} // namespace museumtest
