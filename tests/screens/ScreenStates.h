// Every screen and pop-up state a player can reach, as a list of recipes: each one
// starts the whole game (scene::buildGame) with the real catalogue in a fresh headless
// world, in one language and one window size, and plays into its state through the
// pointer and the game's own calls. A check (ScreenCheck.h, or any other look at the
// frame) then runs on the world as it stands.
//
//     for (const screencheck::ScreenState& s : screencheck::screenStates())
//         for (const screencheck::Setup& setup : screencheck::setups()) {
//             screencheck::GameDriver d(setup);
//             s.reach(d);
//             ... look at d.h.world() ...
//         }
//
// No test framework in here, so the benchmark can use it too.
#pragma once

#include "board/Cell.h"
#include "board/LevelCatalogue.h"
#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "museum/TavoroMuseum.h"
#include "platform/engine/Harness.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalMessaging.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"
#include "platform/views/Graph.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "scene/GameView.h"
#include "services/ServicesGameLink.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace screencheck {

// One way the game is seen: its language, the window's pixel size and the player's
// text size.
struct Setup {
    std::string lang;  // "ja" or "en"
    int width = 750, height = 1334;
    bool largeText = false; // the settings' large text, saved before the game starts
    std::string name() const {
        return lang + " " + std::to_string(width) + "x" + std::to_string(height) + (largeText ? " large text" : "");
    }
};

// Both languages, in a portrait window and a landscape (maximised desktop) one, with
// normal text; and both languages with large text. The window only letterboxes the
// canvas the layout reads, so large text is checked in one window shape of each language.
inline const std::vector<Setup>& setups() {
    static const std::vector<Setup> all{{"ja", 750, 1334},        {"en", 750, 1334},
                                        {"ja", 1920, 1080},       {"en", 1920, 1080},
                                        {"ja", 750, 1334, true},  {"en", 1920, 1080, true}};
    return all;
}
// Every language, window shape and text size: for a person looking at the pictures.
inline const std::vector<Setup>& everySetup() {
    static const std::vector<Setup> all = [] {
        std::vector<Setup> out;
        for (bool large : {false, true})
            for (auto [w, h] : {std::pair{750, 1334}, std::pair{1920, 1080}})
                for (const char* lang : {"ja", "en"})
                    out.push_back({lang, w, h, large});
        return out;
    }();
    return all;
}

// The game in a headless world, with the desktop's services replaced by recording
// ones (the ad network answers at once). Only one driver may live at a time.
class GameDriver {
  public:
    explicit GameDriver(const Setup& setup) : h(options()), setup_(setup) {
        platform::Services::reset();
        ServicesGameLink::reset();
        platform::Services::settings().adAppKey = "1a2b3c4d";
        platform::Services::settings().language = setup.lang;
        platform::Services::install(std::make_unique<platform::RecordingAnalytics>());
        platform::Services::install(std::make_unique<platform::RecordingAttribution>());
        platform::Services::install(std::make_unique<platform::LocalMessaging>(h->mainThread(), 1));
        platform::Services::install(std::make_unique<platform::RecordingVibration>());
        platform::AdSimulationSettings settings;
        settings.instant = true;
        auto network = std::make_unique<platform::SimulatedAdNetwork>(h->log(), settings);
        ads = network.get();
        platform::Services::install(std::move(network));
        platform::ScreenInfo& screen = h->screen();
        screen.width = float(setup.width), screen.height = float(setup.height);
        screen.safeArea = {0, 0, float(setup.width), float(setup.height)};
    }
    ~GameDriver() {
        ServicesGameLink::reset();
        platform::Services::reset();
    }
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    const Setup& setup() const { return setup_; }

    // Saves are flushed to disk on every mark; in memory, when the machine has a memory
    // folder, the states come up many times faster and look the same.
    static platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) o.tempParent = "/dev/shm";
        return o;
    }

    // --- Starting ---
    // A returning player who has solved levels 1 .. solvedUpTo (artworks not yet taken);
    // with `dailyTaken` today's museum bonus is already taken.
    void seedReturning(int solvedUpTo, bool dailyTaken = true) {
        TavoroSaveManager::Init();
        TavoroSaveData& d = TavoroSaveManager::SaveData();
        d.is_first_time = false;
        d.first_time_utc = "2025/12/01 12:00:00";
        if (dailyTaken) d.past_daily_rewarded_day = h->localNow().format("yyyy/MM/dd");
        for (int n = 1; n <= solvedUpTo; ++n)
            d.solved_level[n] = true;
        TavoroSaveManager::Save();
    }
    // Builds the game and runs its start-up.
    void start() {
        if (setup_.largeText) {
            // As the settings leave it: the option in the file the game reads at start.
            TavoroSaveManager::Init();
            TavoroSaveManager::SaveData().option.text_size = kTextSizeLarge;
            TavoroSaveManager::Save();
        }
        g = scene::buildGame(h.world());
        h.frame();
        h.run(0.5);
        if (!g.game || g.game->levels.empty()) throw std::runtime_error("the game did not load its catalogue");
    }
    // A returning player's game, on the level select.
    void startOnMenu(int solvedUpTo = 20) {
        seedReturning(solvedUpTo);
        start();
        go("LevelSelect");
    }

    // Rewarded videos and interstitials play for five seconds of game time from now on,
    // on the full-screen layer, as they do in the app.
    void playAdsForReal() {
        ads->settings().instant = false;
        ads->settings().videoSeconds = 5;
        h->system<platform::SimulatedAdClock>();
    }

    // --- Moving about ---
    void go(const std::string& node) {
        g.graph->activate(node, false);
        settle();
    }
    // Lets animations, fades and slides end.
    void settle(double seconds = 1.5) { h.run(seconds); }
    const TavoroLevel& level(int n) const {
        for (const TavoroLevel& l : g.game->levels)
            if (l.stageNo == n) return l;
        throw std::runtime_error("no level " + std::to_string(n));
    }
    // Opens a level on the board as a tap on its menu entry does.
    void openLevel(const TavoroLevel& l) {
        g.game->LoadLevel(l, true, false);
        g.graph->activate("Game", false);
        settle();
    }
    void openLevel(int n) { openLevel(level(n)); }
    // The first catalogue level with a row of `runs` clue numbers (0 when there is none).
    int levelWithRowRuns(int runs) const {
        for (const TavoroLevel& l : g.game->levels)
            for (int r = 0; r < l.Height(); ++r) {
                int n = 0;
                for (int c = 0; c < l.Width(); ++c)
                    n += l.isFilled(r, c) && !l.isFilled(r, c - 1);
                if (n == runs) return l.stageNo;
            }
        return 0;
    }
    // Opens the first catalogue level with a five-number row (every level solved before).
    void openFiveNumberRow() {
        startOnMenu(200);
        const int n = levelWithRowRuns(5);
        if (n == 0) throw std::runtime_error("no catalogue level has a five-number row");
        openLevel(n);
    }

    // --- Through the pointer ---
    platform::EventSystem& input() { return platform::EventSystem::of(h.world()); }
    void tap(platform::GameObject& o) {
        input().queueTapOn(o);
        h.frame();
    }
    void tapCell(int row, int col) {
        platform::GameObject& c = field().cells(row, col)->gameObject();
        input().queuePressOn(c);
        h.frame();
        input().queueReleaseOn(c);
        h.frame();
    }
    TavoroField& field() { return *g.field; }
    // Drags the pen along row `row` from column `from` to column `to`.
    void dragRow(int row, int from, int to) {
        input().queuePressOn(field().cells(row, from)->gameObject());
        h.frame();
        for (int c = from + 1; c <= to; ++c) {
            input().queueMoveOn(field().cells(row, c)->gameObject());
            h.frame();
        }
        input().queueReleaseOn(field().cells(row, to)->gameObject());
        h.frame();
    }
    // Paints every run of the answer in `rows` (all rows: -1) with one drag each.
    void paintRows(int rows = -1) {
        h.run(0.6); // past the input block after a build
        const TavoroLevel& a = field().answer;
        for (int r = 0; r < (rows < 0 ? a.Height() : rows); ++r)
            for (int c = 0; c < a.Width(); ++c) {
                if (!a.isFilled(r, c)) continue;
                int end = c;
                while (end + 1 < a.Width() && a.isFilled(r, end + 1))
                    ++end;
                dragRow(r, c, end);
                c = end;
            }
    }
    void solveBoard() { paintRows(); }
    // Paints `count` cells that the answer leaves empty, waiting out each refusal.
    void markWrong(int count) {
        const TavoroLevel& a = field().answer;
        for (int r = 0; r < a.Height() && count > 0; ++r)
            for (int c = 0; c < a.Width() && count > 0; ++c)
                if (!a.isFilled(r, c)) {
                    h.run(0.7);
                    tapCell(r, c);
                    --count;
                }
    }
    platform::Popup* openPopup(const std::string& name) {
        for (platform::Popup* p : platform::PopupManager::of(h.world()).open())
            if (p->name() == name) return p;
        return nullptr;
    }

    platform::HeadlessWorld h;
    scene::GameScene g;
    platform::SimulatedAdNetwork* ads = nullptr; // the installed network

  private:
    Setup setup_;
};

// A 10 x 10 or 5 x 5 level whose every row and column holds the most clue numbers a
// line of that length can: a checkerboard, "1 1 1 1 1" on a 10-wide line.
inline TavoroLevel busiestLevel(int size) {
    Grid<int> g(size, size, 0);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            g(r, c) = (r + c) % 2 == 0 ? 1 : 0;
    TavoroLevel l(900 + size, "checker", "もよう", "Checker", g, "checker");
    l.reverseY();
    return l;
}

struct ScreenState {
    std::string name;
    std::function<void(GameDriver&)> reach;
};

// The guided first puzzle's moves, each from the step it starts at (level 1's answer:
// 11111 / 11110 / 11011 / 11101 / 00100, top row first).
inline void playLessonTo(GameDriver& d, int target) {
    TavoroField& f = d.field();
    auto tapSwitch = [&] { d.tap(f.penClose->gameObject()); };
    auto row = [&](int r, std::initializer_list<int> cols) {
        for (int c : cols)
            d.tapCell(r, c);
    };
    const std::vector<std::pair<int, std::function<void()>>> moves{
        {1, tapSwitch},
        {2, [&] { row(4, {0, 1, 2, 3, 4}); }},
        {4, [&] { row(3, {1, 2, 3}); }},
        {6, [&] { row(2, {0, 1, 3, 4}); }},
        {8, [&] { row(1, {0, 1, 2, 4}); }},
        {10, tapSwitch},
        {11, [&] {
             for (const auto& xy : f.tutorial11Poss)
                 d.tapCell(xy[1], xy[0]);
         }},
        {12, tapSwitch},
    };
    for (const auto& [before, act] : moves) {
        if (f.tutorialStep >= target) return;
        if (before < f.tutorialStep) continue;
        act();
        d.h.run(0.8);
    }
    if (f.tutorialStep != target)
        throw std::runtime_error("the lesson is at step " + std::to_string(f.tutorialStep) + ", not " + std::to_string(target));
}

// Levels found by their pictures rather than by number, so that a state keeps its
// meaning when the catalogue's order changes: read from the build's catalogue.
inline const std::vector<TavoroLevel>& catalogueLevels() {
    static const std::vector<TavoroLevel> levels = [] {
        std::ifstream in(std::string(TAVORO_ASSETS_DIR) + "/levels", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return parseLevelCatalogue(text.str(), "levels").levels;
    }();
    return levels;
}
inline int levelTitled(const std::string& titleEn) {
    for (const TavoroLevel& l : catalogueLevels())
        if (l.name_en == titleEn) return l.stageNo;
    throw std::runtime_error("no level titled " + titleEn);
}
inline const std::vector<ScreenState>& screenStates() {
    static const std::vector<ScreenState> all = [] {
        // The frog: a 10x10 board whose clues fit their strips.
        const int frog = levelTitled("Frog");
        std::vector<ScreenState> s;
        // --- First start: the guided first puzzle ---
        for (int step : {0, 1, 2, 4, 6, 8, 10, 11, 12})
            s.push_back({"lesson step " + std::to_string(step), [step](GameDriver& d) {
                             d.start();
                             d.h.run(0.5);
                             playLessonTo(d, step);
                             d.settle(1);
                         }});
        // --- Boards ---
        s.push_back({"board 5x5", [](GameDriver& d) { d.startOnMenu(), d.openLevel(2); }});
        s.push_back({"board 10x10", [frog](GameDriver& d) { d.startOnMenu(frog + 2), d.openLevel(frog); }});
        s.push_back({"board five-number row clue", [](GameDriver& d) { d.openFiveNumberRow(); }});
        s.push_back({"board busiest clues 10x10", [](GameDriver& d) { d.startOnMenu(), d.openLevel(busiestLevel(10)); }});
        s.push_back({"board busiest clues 5x5", [](GameDriver& d) { d.startOnMenu(), d.openLevel(busiestLevel(5)); }});
        s.push_back({"board half painted", [frog](GameDriver& d) {
                         d.startOnMenu(frog + 2), d.openLevel(frog);
                         d.paintRows(5);
                         d.settle(1);
                     }});
        // --- The clear sequence ---
        for (double at : {0.3, 1.5, 4.0})
            for (int n : {2, frog})
                s.push_back({"clear " + std::string(n == 2 ? "5x5" : "10x10") + " after " + std::to_string(at).substr(0, 3) + " s",
                             [n, at](GameDriver& d) {
                                 d.startOnMenu(n == 2 ? 40 : n + 2), d.openLevel(n);
                                 d.solveBoard();
                                 d.h.run(at);
                             }});
        s.push_back({"clear 10x10 settled", [frog](GameDriver& d) {
                         d.startOnMenu(frog + 2), d.openLevel(frog);
                         d.solveBoard();
                         d.settle(8);
                     }});
        // --- The artwork offer (level 11's artwork is not taken yet) ---
        s.push_back({"clear with the artwork offer", [](GameDriver& d) {
                         d.startOnMenu(10), d.openLevel(11);
                         d.solveBoard();
                         d.h.run(1.7);
                     }});
        s.push_back({"clear with the artwork offer and its decline", [](GameDriver& d) {
                         d.startOnMenu(10), d.openLevel(11);
                         d.solveBoard();
                         d.h.run(4);
                     }});
        s.push_back({"clear with the artwork reward card", [](GameDriver& d) {
                         d.startOnMenu(10), d.openLevel(11);
                         d.solveBoard();
                         d.h.run(1.7);
                         if (platform::Popup* offer = platform::PopupManager::of(d.h.world()).current())
                             if (platform::Button* get = offer->button(1)) d.tap(get->gameObject());
                         d.settle(8);
                     }});
        s.push_back({"no video", [](GameDriver& d) {
                         d.startOnMenu(), d.openLevel(5);
                         if (platform::Popup* p = platform::PopupManager::of(d.h.world()).get("NoVideo")) p->show();
                         d.settle(0.5);
                     }});
        // --- Lives ---
        s.push_back({"one life lost", [frog](GameDriver& d) {
                         d.startOnMenu(frog + 2), d.openLevel(frog);
                         d.markWrong(1);
                         d.settle(1);
                     }});
        s.push_back({"game over", [frog](GameDriver& d) {
                         d.startOnMenu(frog + 2), d.openLevel(frog);
                         d.markWrong(3);
                         d.settle(3);
                     }});
        // --- Adverts on the full-screen layer ---
        s.push_back({"rewarded video for a life", [frog](GameDriver& d) {
                         d.startOnMenu(frog + 2), d.openLevel(frog);
                         d.playAdsForReal();
                         d.markWrong(3);
                         d.settle(3);
                         platform::Popup* over = d.openPopup("GameOver");
                         if (!over || !over->button(1)) throw std::runtime_error("GAME OVER offers no video");
                         d.tap(over->button(1)->gameObject());
                         d.settle(2);
                     }});
        s.push_back({"interstitial before a level", [frog](GameDriver& d) {
                         d.startOnMenu(frog + 2), d.openLevel(frog);
                         d.playAdsForReal();
                         d.settle(62); // past the first interval
                         d.tap(d.g.restartButton->gameObject());
                         d.settle(1);
                     }});
        // --- Level menu ---
        s.push_back({"level menu top", [](GameDriver& d) {
                         d.startOnMenu(3);
                         d.g.menu.scroll->setVerticalNormalizedPosition(1);
                         d.settle(0.5);
                     }});
        s.push_back({"level menu bottom", [](GameDriver& d) {
                         d.startOnMenu(3);
                         d.g.menu.scroll->setVerticalNormalizedPosition(0);
                         d.settle(0.5);
                     }});
        s.push_back({"level menu every level solved", [](GameDriver& d) {
                         d.startOnMenu(100000); // the countdown to new levels shows
                         d.g.menu.scroll->setVerticalNormalizedPosition(1);
                         d.settle(0.5);
                     }});
        s.push_back({"level menu with the museum badge", [](GameDriver& d) {
                         d.seedReturning(10); // ten solves, the museum never opened
                         TavoroSaveData& data = TavoroSaveManager::SaveData();
                         data.has_opened_museum = false;
                         data.solved_log = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
                         TavoroSaveManager::Save();
                         d.start();
                         d.go("LevelSelect");
                     }});
        // --- Museum ---
        s.push_back({"museum", [](GameDriver& d) {
                         d.seedReturning(30);
                         d.start();
                         d.go("Museum");
                         d.settle(2);
                     }});
        s.push_back({"museum picker open", [](GameDriver& d) {
                         d.seedReturning(30);
                         d.start();
                         d.go("Museum");
                         d.tap(d.g.museum.homeButton->gameObject());
                         d.settle(2);
                     }});
        s.push_back({"museum with the buy badge", [](GameDriver& d) {
                         d.seedReturning(30); // solved, none of the artworks taken yet
                         TavoroSaveManager::SaveData().coin = 1000;
                         TavoroSaveManager::Save();
                         d.start();
                         d.go("Museum");
                         d.settle(2);
                     }});
        s.push_back({"daily bonus", [](GameDriver& d) {
                         d.seedReturning(30, false);
                         d.start();
                         d.settle(4);
                     }});
        // --- Settings and practice ---
        s.push_back({"settings from the menu", [](GameDriver& d) { d.startOnMenu(), d.go("Setting1"); }});
        s.push_back({"settings from a board", [](GameDriver& d) {
                         d.startOnMenu(), d.openLevel(5);
                         d.go("Setting2");
                     }});
        s.push_back({"how to play", [](GameDriver& d) { d.startOnMenu(), d.go("Setting1"), d.go("Tutorial"); }});
        for (int i = 1; i <= 3; ++i)
            s.push_back({"practice board " + std::to_string(i), [i](GameDriver& d) {
                             d.startOnMenu(), d.go("Setting1"), d.go("Tutorial");
                             d.tap(d.g.practice.openButtons[size_t(i - 1)]->gameObject());
                             d.settle();
                         }});
        return s;
    }();
    return all;
}

// The state of that name (a test's typo throws).
inline const ScreenState& stateNamed(const std::string& name) {
    for (const ScreenState& st : screenStates())
        if (st.name == name) return st;
    throw std::runtime_error("no screen state " + name);
}

} // namespace screencheck
