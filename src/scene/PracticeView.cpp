#include "scene/PracticeView.h"

#include "board/BoardLayout.h"
#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/views/BackButton.h"
#include "platform/views/Graph.h"
#include "platform/views/View.h"
#include "scene/BoardView.h"
#include "scene/FlowWidgets.h"
#include "scene/Palette.h"
#include "scene/TutorialView.h"
#include "tutorial/PracticeCursor.h"
#include "tutorial/TavoroFieldTutorial.h"
#include "tutorial/TavoroTutorial.h"

#include <cstdio>
#include <memory>
#include <string>

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace scene {

namespace {

// --- The practice list: three cards in a row ---
constexpr Vec2 kPracticeCardSize{200, 270};
constexpr float kPracticeCardGap = 220, kPracticeCardY = 150;

// The practice frames: slots 0 .. 14 are the main board's frames ("ui/tiles/tile_NN"),
// 15 .. 17 the single-line board's ends and middle ("ui/practice/tile_NN"), which fall
// back to the top line's frames 0 .. 2. A frame the assets lack is a plain square.
std::shared_ptr<const platform::Picture> practiceTile(platform::World& world, int i) {
    auto& res = world.resources();
    std::string name = tilePath(i);
    if (i >= 15) {
        char own[32];
        std::snprintf(own, sizeof own, "ui/practice/tile_%02d", i);
        name = res.hasPicture(own) ? own : tilePath(i - 15);
    }
    if (!res.hasPicture(name)) res.addPicture(name, platform::Picture(8, 8, kLine));
    return res.picture(name);
}

// The pointing hand, its fingertip on the centre of the cell at `pos`.
GameObject& pointer(platform::World& world, GameObject& parent, const char* name, Vec2 pos) {
    GameObject& o = flow::hand(world, parent, name, pos);
    o.rect().setAnchors({0, 0});
    o.setActive(false);
    return o;
}

void buildBoard(platform::World& world, platform::Graph& graph, const TavoroField& field, PracticeScene& p,
                int no) {
    const std::string viewName = "Practice" + std::to_string(no + 1);
    GameObject& viewObj = world.createObject(viewName);
    viewObj.rect().stretch();
    flow::panel(viewObj, kPaper);
    auto& view = viewObj.addComponent<platform::View>();
    flow::label(world, viewObj, "Title", flow::say("練習", "Practice") + std::string(" ") + std::to_string(no + 1),
                {0, 520}, {600, 90}, 48);

    // Each board is sized so that its rows, 120 units each, plus the clue band fill its
    // play area the way a 5-wide level fills the main board's.
    const int rows = no + 1;
    const Vec2 boardSize{360, 120.f * float(rows)};
    const Vec2 areaSize{kPlayAreaWidth, boardSize.y + 170};
    GameObject& playArea = flow::box(world, viewObj, "PlayArea", {0, -20}, areaSize);
    GameObject& boardObj = world.createObject("Field", &playArea);
    boardObj.rect().setAnchors({0, 0});
    boardObj.rect().pivot = {0, 0};
    boardObj.rect().anchoredPosition = {kRowBand, 0};
    boardObj.rect().sizeDelta = boardSize;
    boardObj.setActive(false); // wired before it wakes

    // The pointers sit over the cells, where the board's build will place them.
    BoardLayoutInput in;
    in.width = 3;
    in.height = rows;
    in.boardSize = boardSize;
    in.playAreaSize = areaSize;
    in.screenWidth = platform::ScreenInfo::canvas.x; // the canvas, never the window
    in.screenHeight = platform::ScreenInfo::canvas.y;
    in.fiveWideConstants = true;
    const BoardLayout L = computeBoardLayout(in);
    GameObject& pointers = world.createObject("Pointers", &playArea);
    pointers.rect().setAnchors({0, 0});
    pointers.rect().pivot = {0, 0};
    pointers.rect().anchoredPosition = Vec2{kRowBand - 20, 0} + L.boardMove;
    pointers.rect().sizeDelta = {L.F * 3, L.t * float(rows)};

    GameObject& banner = flow::box(world, viewObj, "Banner", {0, 0}, {750, 100});
    banner.rect().setAnchors({0.5f, 0});
    banner.rect().pivot = {0.5f, 0};
    flow::pictured(world, flow::panel(banner, Color::white()), "ui/banner");

    platform::ParticleSettings sparkle;
    sparkle.burst = 30;
    sparkle.color = kGold;
    GameObject& psObj = flow::box(world, viewObj, "SolveParticles", {0, 0}, {10, 10});

    auto& board = boardObj.addComponent<TavoroFieldTutorial>();
    board.tutorialNo = no;
    board.gameTransfrom = &playArea;
    board.cellTemplate = field.cellTemplate;
    board.rowTemplate = field.rowTemplate;
    board.columnTemplate = field.columnTemplate;
    board.tiles.clear();
    for (int i = 0; i < 18; ++i)
        board.tiles.push_back(practiceTile(world, i));
    // The first pointer over the top-left cell, filled on every practice board; on the
    // second puzzle the second one over the last cell to fill, (1, 0).
    board.fingerObject = &pointer(world, pointers, "Finger", L.cellPosition(rows - 1, 0));
    if (no == 1) board.fingerObject2 = &pointer(world, pointers, "Finger2", L.cellPosition(0, 1));
    board.bannerObject = &banner;
    board.ps = &psObj.addComponent<platform::ParticleEffect>(sparkle);
    board.currentView = &view;
    board.nextNodeName = "Tutorial";
    auto& cursor = boardObj.addComponent<PracticeCursor>(); // the keyboard's way in
    cursor.board = &board;
    cursor.cursorColor = kFocus;
    addKeyCap(world, *board.fingerObject, &cursor, {0, rows - 1}, false);
    if (board.fingerObject2) addKeyCap(world, *board.fingerObject2, &cursor, {1, 0}, false);
    boardObj.setActive(true);

    platform::Button& back = flow::captionButton(world, viewObj, "Back", flow::say("戻る", "Back"), {0, -460},
                                                 {360, 90}, kInk);
    flow::backArrow(world, back.gameObject());
    back.onClick().addPersistentListener([&graph] { graph.activate("Tutorial"); });
    viewObj.addComponent<platform::BackButton>().setButton(back); // Escape: the same way back

    viewObj.setActive(false);
    graph.addNode(viewName, {&view});
    p.boardViews[size_t(no)] = &view;
    p.boards[size_t(no)] = &board;
    p.boardBackButtons[size_t(no)] = &back;
}

// The practice list's card for board `no`: its small board, its name and its size.
platform::Button& practiceCard(platform::World& world, GameObject& root, int no) {
    GameObject& card = flow::box(world, root, "Open" + std::to_string(no + 1),
                                 {float(no - 1) * kPracticeCardGap, kPracticeCardY}, kPracticeCardSize);
    auto& image = flow::card(world, card, Color::white(), true);
    GameObject& board = flow::box(world, card, "Board", {0, 40}, {120, 120});
    flow::panel(board, Color::white()).setPicture(picture(world, "ui/practice_" + std::to_string(no + 1), kInk));
    flow::grows(flow::label(world, card, "Title", flow::say("練習", "Practice") + std::string(" ") + std::to_string(no + 1),
                            {0, -55}, {170, 44}, 30),
                34);
    flow::grows(flow::label(world, card, "Size", "3 × " + std::to_string(no + 1), {0, -92}, {170, 34}, 24, kInkSoft), 28);
    auto& b = card.addComponent<platform::Button>();
    b.setTargetGraphic(&image);
    return b;
}

} // namespace

PracticeScene buildPracticeView(platform::World& world, platform::Graph& graph, const TavoroField& field,
                                GameObject* entryParent) {
    PracticeScene p;
    GameObject& root = world.createObject("Tutorial");
    root.rect().stretch();
    flow::panel(root, kPaper);
    p.view = &root.addComponent<platform::View>();
    p.marker = &root.addComponent<TavoroTutorial>();
    flow::label(world, root, "Title", flow::say("練習問題", "Practice"), {0, 400}, {600, 90}, 52);
    for (int i = 0; i < 3; ++i) {
        const std::string node = "Practice" + std::to_string(i + 1);
        platform::Button& b = practiceCard(world, root, i);
        b.onClick().addPersistentListener([&graph, node] { graph.activate(node); });
        p.openButtons[size_t(i)] = &b;
    }
    root.setActive(false);
    graph.addNode("Tutorial", {p.view});

    for (int i = 0; i < 3; ++i)
        buildBoard(world, graph, field, p, i);

    // The back button returns to wherever the screen was first opened from (the
    // settings), not to a practice board just left.
    auto cameFrom = std::make_shared<std::string>();
    graph.onEnter("Tutorial").addPersistentListener([&graph, cameFrom] {
        const auto& h = graph.history();
        if (!h.empty() && h.back().rfind("Practice", 0) != 0 && h.back() != "Tutorial") *cameFrom = h.back();
    });
    p.backButton = &flow::captionButton(world, root, "Back", flow::say("戻る", "Back"), {0, -260}, {560, 90}, kInk);
    flow::backArrow(world, p.backButton->gameObject());
    p.backButton->onClick().addPersistentListener([&graph, cameFrom] {
        if (!cameFrom->empty()) graph.activate(*cameFrom);
    });
    root.addComponent<platform::BackButton>().setButton(*p.backButton);

    if (entryParent) {
        p.entryButton = &flow::captionButton(world, *entryParent, "Practice", flow::say("練習問題", "Practice"),
                                             {0, 0}, entryParent->size(), kTeal);
        p.entryButton->onClick().addPersistentListener([&graph] { graph.activate("Tutorial"); });
    }
    return p;
}

} // namespace scene
