// A headless world with the board view and its coin pieces (scene::attachCoins), a
// small catalogue of its own, the save record in the world's temporary data folder,
// recording analytics and vibration, and the simulated ad network answering at once.
// The no-video pop-up is a counted stand-in.
#pragma once

#include "board/Cell.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "museum/AddMoney.h"
#include "museum/Coin.h"
#include "museum/CoinCounter.h"
#include "museum/CoinEffect.h"
#include "museum/CoinSystem.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"
#include "scene/CoinView.h"
#include "services/AdManager.h"
#include "services/ServicesGameLink.h"
#include "support/RecordingServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace coinstest {

using platform::GameObject;

// Level 7: a 5 x 5 with 12 filled cells. Level 12: a 10 x 10 with one filled cell.
inline const char* kCatalogue = "7,p7,ねこ,Cat,5\n"
                                "1,1,0,1,1\n"
                                "1,0,0,0,1\n"
                                "0,1,1,1,0\n"
                                "1,0,0,0,1\n"
                                "1,0,0,0,0\n"
                                "12,p12,いぬ,Dog,10\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,1,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n"
                                "0,0,0,0,0,0,0,0,0,0\n";

class CoinFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        services.install(h, {.attribution = false});
        analytics = services.analytics;
        vibration = services.vibration;
        network = services.network;
        TavoroSaveManager::Init();
        h->resources().addText("levels", kCatalogue);

        ad = &h->createObject("AdManager").addComponent<AdManager>();
        ad->Init();
        field = scene::buildBoardView(h.world());
        GameObject* view = h->find("Game");
        EXPECT_NE(view, nullptr);
        coins = &scene::attachCoins(h.world(), *view, *field);
        // after the controller, which connects its own pop-up when it is made
        ServicesGameLink::connectNoVideo([this] { ++noVideoPopups; });
        h.frame();
    }
    using GameObject = platform::GameObject;

    // Opens level n from empty; the build starts the coin controller for it.
    void open(int n) {
        TavoroSaveManager::SaveData().progress_data.erase(n);
        std::string error;
        ASSERT_TRUE(scene::openLevel(h.world(), n, &error)) << error;
        h.run(0.2);
    }
    // Opens level n and marks every filled cell of its answer, as at the solve.
    void openAndFill(int n) {
        open(n);
        for (int r = 0; r < field->answer.Height(); ++r)
            for (int c = 0; c < field->answer.Width(); ++c)
                if (field->answer.field(r, c) == 1) field->cells(r, c)->setState(Tavoro::CellStatus::Yes);
    }
    void setBalance(int coin) {
        TavoroSaveManager::SaveData().coin = coin;
        TavoroSaveManager::Save();
        coins->coinCounter->jumpToBalance();
    }
    // Cells marked Yes on the board (a hint opens three, 0.3 s apart).
    int yesMarks() const {
        int n = 0;
        for (int r = 0; r < field->cells.rows(); ++r)
            for (int c = 0; c < field->cells.cols(); ++c)
                if (Cell* cell = field->cells(r, c); cell && cell->state() == Tavoro::CellStatus::Yes) ++n;
        return n;
    }
    int balance() const { return TavoroSaveManager::SaveData().coin; }
    // The balance as written in savedata.json.
    int savedBalance() const {
        std::ifstream in(TavoroSaveManager::GetSaveDataFilePath());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        const auto at = text.find("\"coin\"");
        if (at == std::string::npos) return -1;
        const auto colon = text.find(':', at);
        return std::stoi(text.substr(colon + 1));
    }
    std::string labelText() const { return coins->coinCounter->coinText->text(); }
    // Runs frames up to game time t (whole frames, landing on or just past t).
    void runTo(double t) {
        while (h->time() < t - 1e-9)
            h.frame();
    }
    int liveCoins() const { return coins->coinEffect->liveCoins(); }
    int count(const char* event) const { return analytics->count(event); }
    // How often the board's screen name was reported since the last clear of the analytics.
    int screenReports(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->events())
            for (const auto& p : e.parameters)
                if (e.name == platform::kScreenViewEvent && p.name == "ParameterScreenName" &&
                    std::get<std::string>(p.value) == name)
                    ++n;
        return n;
    }
    int vibrations() const { return int(vibration->requests().size()); }

    platform::HeadlessWorld h;
    testsupport::RecordingServices services; // after the world: its services go first
    platform::RecordingAnalytics* analytics = nullptr;
    platform::RecordingVibration* vibration = nullptr;
    platform::SimulatedAdNetwork* network = nullptr;
    AdManager* ad = nullptr;
    TavoroField* field = nullptr;
    CoinSystem* coins = nullptr;
    int noVideoPopups = 0;
};

} // namespace coinstest
