// The whole game (scene::buildGame) with the real catalogue in a headless world, and
// the screens a player meets, reached through the pointer and the game's own calls:
// the look checks run over these. The desktop's services are recording ones; the ad
// network answers at once.
#pragma once

#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/engine/Harness.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalMessaging.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/views/Graph.h"
#include "platform/views/PopupManager.h"
#include "save/TavoroSaveManager.h"
#include "scene/GameView.h"
#include "services/ServicesGameLink.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace looktest {

// Sets up the process-wide services, builds the game in a headless world and plays it by queueing
// pointer events and stepping frames. A state seeds the save if it needs one, then calls start(),
// and only then moves between screens or touches the board, because the scene is empty until
// start() fills it. Time passes only when a method runs the world, so each action ends with the
// frames or seconds it needs. The services are global, so two drivers must not be alive at once:
// either one's constructor or destructor resets the other's.
class LookDriver {
  public:
    explicit LookDriver(const std::string& lang = "en") {
        // Clears what an earlier driver left in the global services before the settings and the
        // new services go in.
        platform::Services::reset();
        ServicesGameLink::reset();
        platform::Services::settings().adAppKey = "1a2b3c4d";
        platform::Services::settings().language = lang;
        platform::Services::install(std::make_unique<platform::RecordingAnalytics>());
        platform::Services::install(std::make_unique<platform::RecordingAttribution>());
        // The world is already built here, since members are initialised before the constructor's
        // body runs.
        platform::Services::install(std::make_unique<platform::LocalMessaging>(h->mainThread(), 1));
        platform::Services::install(std::make_unique<platform::RecordingVibration>());
        platform::AdSimulationSettings ads;
        ads.instant = true;
        platform::Services::install(std::make_unique<platform::SimulatedAdNetwork>(h->log(), ads));
    }
    ~LookDriver() {
        // This body runs before the members are destroyed, so the services that were handed the
        // world's main thread and log are reset while that world still exists.
        ServicesGameLink::reset();
        platform::Services::reset();
    }
    LookDriver(const LookDriver&) = delete;
    LookDriver& operator=(const LookDriver&) = delete;

    // A returning player who has solved levels 1 .. solvedUpTo; `dailyTaken`: today's
    // museum bonus is already taken.
    void seedReturning(int solvedUpTo, bool dailyTaken = true) {
        // Call this before start(), so the save is in place when the game is built.
        TavoroSaveManager::Init();
        TavoroSaveData& d = TavoroSaveManager::SaveData();
        d.is_first_time = false;
        d.first_time_utc = "2025/12/01 12:00:00";
        // The day comes from the world's own clock, not the machine's, and is stored as text such
        // as 2025/12/01.
        if (dailyTaken) d.past_daily_rewarded_day = h->localNow().format("yyyy/MM/dd");
        for (int n = 1; n <= solvedUpTo; ++n) d.solved_level[n] = true;
        TavoroSaveManager::Save();
    }
    void start() {
        g = scene::buildGame(h.world());
        h.frame();
        h.run(0.5);
        // Stops here with a clear message; openLevel() and the board helpers would otherwise go
        // through a null game or an empty catalogue.
        if (!g.game || g.game->levels.empty()) throw std::runtime_error("the game did not load its catalogue");
    }
    void startOnMenu(int solvedUpTo = 20) {
        seedReturning(solvedUpTo);
        start();
        go("LevelSelect");
    }
    void go(const std::string& node) {
        g.graph->activate(node, false);
        settle();
    }
    void settle(double seconds = 1.5) { h.run(seconds); }
    void openLevel(int n) {
        for (const TavoroLevel& l : g.game->levels)
            if (l.stageNo == n) {
                // The level is loaded before the board's screen is activated, and the settling
                // time lets both finish before the caller touches a cell.
                g.game->LoadLevel(l, true, false);
                g.graph->activate("Game", false);
                settle();
                return;
            }
        throw std::runtime_error("no level " + std::to_string(n));
    }
    TavoroField& field() { return *g.field; }
    platform::EventSystem& input() { return platform::EventSystem::of(h.world()); }
    void tap(platform::GameObject& o) {
        input().queueTapOn(o);
        h.frame();
    }
    void tapCell(int row, int col) {
        platform::GameObject& c = field().cells(row, col)->gameObject();
        // Press and release get a frame each, so the game sees the pointer down on the cell before
        // it comes up.
        input().queuePressOn(c);
        h.frame();
        input().queueReleaseOn(c);
        h.frame();
    }
    void dragRow(int row, int from, int to) {
        input().queuePressOn(field().cells(row, from)->gameObject());
        h.frame();
        // Visits each cell in turn so none is jumped over: from 2 to 4 is a press on 2, moves to 3
        // and 4, and a release on 4, in four frames. With from equal to to it is a plain tap; from
        // must not exceed to.
        for (int c = from + 1; c <= to; ++c) {
            input().queueMoveOn(field().cells(row, c)->gameObject());
            h.frame();
        }
        input().queueReleaseOn(field().cells(row, to)->gameObject());
        h.frame();
    }
    // Paints every run of the answer in the first `rows` rows (all: -1), one drag each.
    void paintRows(int rows = -1) {
        h.run(0.6); // past the input block after a build
        const TavoroLevel& a = field().answer;
        // A negative count means the full height; a larger count than the board has rows is not
        // clamped.
        for (int r = 0; r < (rows < 0 ? a.Height() : rows); ++r)
            for (int c = 0; c < a.Width(); ++c) {
                if (!a.isFilled(r, c)) continue;
                int end = c;
                while (end + 1 < a.Width() && a.isFilled(r, end + 1)) ++end;
                dragRow(r, c, end);
                // Resumes after the run just painted. For filled, filled, empty, filled, the drags
                // are 0 to 1 and 3 to 3.
                c = end;
            }
    }
    // Paints `count` cells that the answer leaves empty, waiting out each refusal.
    void markWrong(int count) {
        // Goes row by row from the top left, a different cell each time, and ends quietly if the
        // board has fewer empty cells than count. A second call starts over at the same cells.
        const TavoroLevel& a = field().answer;
        for (int r = 0; r < a.Height() && count > 0; ++r)
            for (int c = 0; c < a.Width() && count > 0; ++c)
                if (!a.isFilled(r, c)) {
                    h.run(0.7);
                    tapCell(r, c);
                    --count;
                }
    }

    // Declared before the scene, so it is destroyed after it and the scene's pointers never
    // outlast the world.
    platform::HeadlessWorld h;
    scene::GameScene g;
};

// A named screen and the steps to it. The steps expect a freshly constructed driver, as they call
// start() themselves.
struct LookState {
    std::string name;
    std::function<void(LookDriver&)> reach;
};

// One of each kind of screen and pop-up.
inline const std::vector<LookState>& lookStates() {
    // Built once, on the first call, and shared by reference afterwards; the steps capture
    // nothing, so each can run again on another driver.
    static const std::vector<LookState> all{
        {"lesson start", [](LookDriver& d) { d.start(), d.settle(1); }},
        {"lesson first row", [](LookDriver& d) {
             d.start(), d.settle(1);
             d.tap(d.field().penClose->gameObject());
             d.settle(1);
         }},
        {"board 5x5", [](LookDriver& d) { d.startOnMenu(), d.openLevel(2); }},
        {"board 10x10 half painted", [](LookDriver& d) {
             d.startOnMenu(40), d.openLevel(38);
             d.paintRows(5);
             d.settle(1);
         }},
        {"one life lost", [](LookDriver& d) {
             d.startOnMenu(40), d.openLevel(38);
             d.markWrong(1);
             d.settle(1);
         }},
        {"game over", [](LookDriver& d) {
             d.startOnMenu(40), d.openLevel(38);
             d.markWrong(3);
             d.settle(3);
         }},
        {"clear 5x5 settled", [](LookDriver& d) {
             d.startOnMenu(40), d.openLevel(2);
             d.paintRows();
             d.settle(8);
         }},
        {"level menu", [](LookDriver& d) { d.startOnMenu(3); }},
        {"museum", [](LookDriver& d) {
             d.seedReturning(30);
             d.start();
             d.go("Museum");
             d.settle(2);
         }},
        {"museum picker open", [](LookDriver& d) {
             d.seedReturning(30);
             d.start();
             d.go("Museum");
             d.tap(d.g.museum.homeButton->gameObject());
             d.settle(2);
         }},
        {"daily bonus", [](LookDriver& d) {
             // Leaves today's bonus untaken; no navigation follows, as the game brings the bonus
             // up by itself while the world runs.
             d.seedReturning(30, false);
             d.start();
             d.settle(4);
         }},
        {"settings", [](LookDriver& d) { d.startOnMenu(), d.go("Setting1"); }},
        {"practice list", [](LookDriver& d) { d.startOnMenu(), d.go("Setting1"), d.go("Tutorial"); }},
        {"practice board 2", [](LookDriver& d) {
             d.startOnMenu(), d.go("Setting1"), d.go("Tutorial");
             // The buttons count from 0, so index 1 is the second board.
             d.tap(d.g.practice.openButtons[1]->gameObject());
             d.settle();
         }},
    };
    return all;
}

} // namespace looktest
