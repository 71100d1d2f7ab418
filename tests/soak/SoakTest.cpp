// The soak: a bot plays levels through the whole built game (scene::buildGame on the
// headless world) on a fixed seed, with random taps, drags, wrong marks, hints,
// videos, restarts, menu trips and museum visits, and checks after every step what
// must always hold:
//   - the balance is never negative, and once a clear's credits have landed it is the
//     start balance plus every "+ N" the clear screen showed and every x4 extra, minus
//     the hints paid with coins;
//   - lives stay within 0 to 3;
//   - the save file reloads equal to the record in memory;
//   - once the screens have settled only the active screen shows, and a pop-up shows
//     only while it is open.
// The number of levels is a setting: TAVORO_SOAK_LEVELS (CI runs the default, a
// longer soak runs by hand: TAVORO_SOAK_LEVELS=300 build/tests_soak), and
// TAVORO_SOAK_SEED picks another fixed game.
#include "flow/FlowFixture.h"
#include "museum/CoinRules.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"
#include "platform/views/Popup.h"

#include <algorithm>
#include "save/SaveJsonReader.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDefaultLevels = 25;
constexpr std::uint64_t kDefaultSeed = 20261225;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    if (const char* v = std::getenv(name)) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(v, &end, 10);
        if (end != v && n > 0) return n;
    }
    return fallback;
}

class Soak : public flowtest::FlowFixture {
  protected:
    platform::Random rng{fromEnvironment("TAVORO_SOAK_SEED", kDefaultSeed)};
    int expected = 0;     // the balance the ledger says
    int hintsSeen = 0;    // "game_hint_coin" events counted into the ledger
    int steps = 0;
    std::string where;    // the last action, for the failure messages
    struct {
        int levels = 0, taps = 0, drags = 0, hints = 0, videos = 0, restarts = 0, menuTrips = 0, museumVisits = 0,
            gameOvers = 0;
    } did;

    int balance() const { return TavoroSaveManager::SaveData().coin; }
    int pick(int n) { return rng.range(0, n); }

    // --- The invariants ---
    void check() {
        ++steps;
        SCOPED_TRACE("step " + std::to_string(steps) + ", after " + where);
        // Hints paid with coins come off the ledger as they happen.
        const int hints = count("game_hint_coin");
        expected -= (hints - hintsSeen) * CoinRules::kHintPrice;
        hintsSeen = hints;
        ASSERT_GE(balance(), 0);
        ASSERT_GE(game->getHeartCount(), 0);
        ASSERT_LE(game->getHeartCount(), 3);
        // The file on disk is the record in memory.
        auto json = nlohmann::ordered_json::parse(savedFile(), nullptr, false);
        ASSERT_FALSE(json.is_discarded());
        SaveJsonReader reader;
        TavoroSaveData reloaded;
        fromJson(json, reloaded, reader);
        ASSERT_TRUE(reader.ok() && reader.repairs().empty()) << reader.error();
        TavoroSaveData now = TavoroSaveManager::SaveData();
        ASSERT_TRUE(reloaded == now) << "the save file differs from the record";
    }
    // After the screens had time to settle: only the active one shows.
    void checkScreens() {
        SCOPED_TRACE("step " + std::to_string(steps) + ", after " + where);
        const std::pair<const char*, platform::View*> screens[] = {
            {"Game", g.gameView}, {"LevelSelect", g.menu.view}, {"Museum", g.museum.view}, {"Setting", g.settings.view}};
        for (const auto& [name, view] : screens) {
            const bool active = node().rfind(name, 0) == 0;
            EXPECT_EQ(view->isVisible(), active) << name << " on node " << node();
            EXPECT_EQ(view->gameObject().activeInHierarchy(), active) << name << " left showing on node " << node();
        }
        // Every pop-up that shows (active, so drawn and hit by taps) is an open one.
        const auto open = popups().open();
        for (platform::Popup* shown : h->root().getComponentsInChildren<platform::Popup>()) {
            const bool isOpen = std::find(open.begin(), open.end(), shown) != open.end();
            EXPECT_TRUE(isOpen) << shown->gameObject().path() << " shows on node " << node()
                                << " but is not open" << recent();
        }
    }
    // Credits land a few seconds after the clear: then the ledger must match.
    void checkLedger() {
        SCOPED_TRACE("step " + std::to_string(steps) + ", after " + where);
        check();
        ASSERT_EQ(balance(), expected) << "coins came or went unaccounted; the last actions:" << recent();
    }
    std::vector<std::string> history; // the last actions, for a failure's message
    std::string recent() const {
        std::string t;
        for (size_t i = history.size() > 8 ? history.size() - 8 : 0; i < history.size(); ++i) t += "\n  " + history[i];
        return t;
    }
    void act(std::string what) {
        where = std::move(what);
        history.push_back(where + " (balance " + std::to_string(balance()) + ", level " + std::to_string(stage()) +
                          (field->isSolved ? ", solved)" : ")"));
        handlePopups();
        check();
    }

    // --- The player ---
    // Out of lives: take the restart or the life for a video; a new artwork: either.
    void handlePopups() {
        for (int guard = 0; guard < 5 && !popups().open().empty(); ++guard) {
            platform::Popup* p = popups().open().back();
            if (p->name() == "GameOver") {
                ++did.gameOvers;
                tapPopupButton("GameOver", size_t(pick(2)));
            } else if (p->buttonCount() > 0) {
                tapButton(*p->button(size_t(pick(int(p->buttonCount())))));
            } else {
                popups().hide(*p);
            }
            h.run(0.6);
        }
    }
    platform::GameObject* randomCell() {
        if (!field || field->cells.rows() == 0) return nullptr;
        Cell* c = field->cells(pick(field->cells.rows()), pick(field->cells.cols()));
        return c ? &c->gameObject() : nullptr;
    }
    void tapRandomCell() {
        if (platform::GameObject* cell = randomCell()) {
            input().queuePressOn(*cell);
            h.frame();
            input().queueReleaseOn(*cell);
            h.frame();
            ++did.taps;
        }
        h.run(rng.range(0.05f, 0.7f));
        act("a tap on a cell");
    }
    void dragRandomRow() {
        if (!field || field->cells.rows() == 0) return;
        const int row = pick(field->cells.rows()), from = pick(field->cells.cols());
        const int to = from + pick(field->cells.cols() - from);
        dragRow(row, from, to);
        ++did.drags;
        h.run(rng.range(0.05f, 0.7f));
        act("a drag along row " + std::to_string(row));
    }
    void askForHint() {
        platform::GameObject* button = h->findDeep("HintButton");
        if (button && button->activeInHierarchy()) {
            tapObject(*button);
            ++did.hints;
            h.run(1.2); // three cells open 0.3 s apart; a video closes at once
        }
        act("a hint");
    }
    void restart() {
        if (g.restartButton && g.restartButton->gameObject().activeInHierarchy()) {
            tapButton(*g.restartButton);
            ++did.restarts;
            h.run(0.8);
        }
        act("the restart button");
    }
    void backToLevel() {
        openFromMenu(level);
        h.run(1.0);
    }
    void menuTrip() {
        tapButton(*g.menuButton);
        h.run(1.0);
        handlePopups();
        where = "a menu trip";
        checkScreens();
        ++did.menuTrips;
        backToLevel();
        act("a menu trip and back");
    }
    void museumVisit() {
        // (A game-over pop-up due just after the last life opens over the next screen
        // too; the player answers it on the way.)
        tapButton(*g.menuButton);
        h.run(1.0);
        handlePopups();
        tapObject(g.menu.settingsButton->gameObject());
        h.run(1.0);
        handlePopups();
        const std::string nodeBefore = node();
        auto hit = [&](platform::GameObject& o) {
            platform::GameObject* top = input().raycast(o.canvasCenter()).gameObject();
            return top ? top->path() : std::string("nothing");
        };
        const std::string atSettings = hit(g.menu.settingsButton->gameObject());
        const std::string atMuseum = hit(g.settings.museumButton->gameObject());
        tapObject(g.settings.museumButton->gameObject());
        h.run(1.5);
        where = "a museum visit";
        handlePopups();
        checkScreens();
        EXPECT_EQ(node(), "Museum") << "before the museum tap: node " << nodeBefore << ", the settings button's centre hits "
                                    << atSettings << ", the museum button's centre hits " << atMuseum
                                    << ", pop-ups " << popups().open().size() << recent();
        ++did.museumVisits;
        tapButton(*g.museum.playButton);
        h.run(1.0);
        if (node() != "LevelSelect") {
            g.graph->activate("LevelSelect", false);
            h.frame();
        }
        backToLevel();
        act("a museum visit and back");
    }
    // Marks every filled cell that is not marked yet: right marks only, no life lost.
    void finishLevel() {
        h.run(0.6);
        for (int guard = 0; guard < 10 && !field->isSolved; ++guard) {
            handlePopups();
            for (int r = 0; r < field->answer.Height() && !field->isSolved; ++r)
                for (int c = 0; c < field->answer.Width() && !field->isSolved; ++c)
                    if (field->answer.isFilled(r, c) && field->cells(r, c)->state() != flowtest::CS::Yes) {
                        tapCell(r, c);
                        h.run(0.05);
                    }
            h.run(0.6);
        }
        if (!field->isSolved) {
            std::string left;
            for (int r = 0; r < field->answer.Height(); ++r)
                for (int c = 0; c < field->answer.Width(); ++c)
                    if (field->answer.isFilled(r, c) != (field->cells(r, c)->state() == flowtest::CS::Yes))
                        left += " (" + std::to_string(r) + "," + std::to_string(c) + ")=" +
                                std::to_string(int(field->cells(r, c)->state()));
            FAIL() << "level " << stage() << " did not clear; cells off:" << left << "; lives "
                   << game->getHeartCount() << ", node " << node() << ", pop-ups " << popups().open().size()
                   << recent();
        }
        act("the last right mark");
        // What the clear screen says is paid, and the x4 offer now and then.
        h.run(0.5);
        const std::string shown = g.coins->profitCoinText->text(); // "+ N"
        ASSERT_EQ(shown.rfind("+ ", 0), 0u) << shown;
        const int reward = std::atoi(shown.c_str() + 2);
        expected += reward;
        h.run(4.0);
        if (pick(3) == 0 && g.coins->moreCoinButton->gameObject().activeInHierarchy()) {
            const int before = count("coin_4x_rewarded");
            tapButton(*g.coins->moreCoinButton);
            ++did.videos;
            h.run(4.0);
            if (count("coin_4x_rewarded") > before) expected += CoinRules::offerExtra(reward);
        }
        handlePopups();
        where = "the clear of level " + std::to_string(stage());
        checkLedger();
        ++did.levels;
        leaveClearScreen();
    }
    // The clear screen's next button opens the level after the one solved.
    void leaveClearScreen() {
        tapButton(*g.nextButton);
        h.run(1.0);
        handlePopups();
        level = 0;
        for (size_t i = 0; i < game->menuItems.size(); ++i)
            if (game->menuItems[i]->Level().stageNo == stage()) level = int(i);
        act("the next button");
        if (stage() == 1) return openRandomLevel();
        ASSERT_FALSE(field->isSolved) << "the next level opened solved";
        ASSERT_EQ(node(), "Game");
    }
    void openRandomLevel() {
        // A locked entry opens nothing: the player then taps another one.
        for (int tries = 0; tries < 10; ++tries) {
            // Level 1 is the guided first puzzle, which leads the player cell by cell; the
            // tutorial tests play it.
            level = 1 + pick(int(game->menuItems.size()) - 1);
            openFromMenu(level);
            h.run(1.0);
            handlePopups();
            if (node() == "Game") break;
        }
        act("opening level " + std::to_string(stage()));
        ASSERT_EQ(node(), "Game");
        ASSERT_EQ(stage(), game->menuItems[size_t(level)]->Level().stageNo);
        ASSERT_FALSE(field->isSolved) << "a level opened solved";
        checkScreens();
    }

    int level = 0;
};

TEST_F(Soak, ABotPlaysLevelsThroughTheGameAndEveryStepKeepsTheInvariants) {
    const int levels = int(fromEnvironment("TAVORO_SOAK_LEVELS", kDefaultLevels));
    // A returning player with most levels open, today's museum bonus already taken.
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        for (int s = 1; s < 40; ++s) d.solved_level[s] = true;
    });
    startGame();
    expected = balance();
    const auto t0 = std::chrono::steady_clock::now();
    openRandomLevel();
    while (did.levels < levels && !HasFatalFailure()) {
        if (pick(2) == 0) openRandomLevel(); // else the level the next button opened
        const int actions = 2 + pick(10);
        for (int a = 0; a < actions && !HasFatalFailure() && !field->isSolved; ++a) {
            switch (pick(10)) {
            case 0: case 1: case 2: tapRandomCell(); break;
            case 3: case 4: dragRandomRow(); break;
            case 5: askForHint(); break;
            case 6: restart(); break;
            case 7: menuTrip(); break;
            case 8: if (pick(3) == 0) museumVisit(); else tapRandomCell(); break;
            default: h.run(rng.range(0.1f, 2.0f)); act("a pause"); break;
            }
        }
        if (HasFatalFailure()) break;
        if (field->isSolved) { // the bot's own marks cleared it: settle the credit too
            where = "a clear by the bot's marks";
            h.run(5.0);
            handlePopups();
            const std::string shown = g.coins->profitCoinText->text();
            expected += std::atoi(shown.c_str() + 2);
            checkLedger();
            ++did.levels;
            leaveClearScreen();
            continue;
        }
        finishLevel();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("soak: %d levels in %.1f s (%.1f levels/s), %d steps; %d taps, %d drags, %d hints, %d videos, "
                "%d restarts, %d menu trips, %d museum visits, %d game overs\n",
                did.levels, seconds, did.levels / seconds, steps, did.taps, did.drags, did.hints, did.videos,
                did.restarts, did.menuTrips, did.museumVisits, did.gameOvers);
    EXPECT_EQ(did.levels, levels);
    // A soak that never did some of these proves nothing about them.
    EXPECT_GT(did.hints, 0);
    EXPECT_GT(did.restarts, 0);
    EXPECT_GT(did.menuTrips, 0);
    EXPECT_GT(did.museumVisits, 0);
}

} // namespace
