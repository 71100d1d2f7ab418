// Building a level on the board view: layout, frames, colours, clues, restored
// progress, the first-opening event and the guided level's own build.
#include "BoardFixture.h"

#include "board/BoardLayout.h"

namespace boardtest {
namespace {

using platform::Vec2;

class BoardBuild : public BoardFixture {};

TEST_F(BoardBuild, TenByTenBoard) {
    open(12);
    EXPECT_EQ(field->width, 10);
    EXPECT_EQ(field->height, 10);
    EXPECT_EQ(field->fontSize, 32);
    EXPECT_FALSE(field->IsSmallSize());
    EXPECT_FALSE(TavoroField::isInitializing);
    // 600 x 600 board, 720 x 770 play area: t = F = 60, bands 170 and 120, no slack.
    const BoardLayout& L = field->layout();
    // The 600 units are shared by ten cells, which gives 60. With the bands added both sides of
    // the play area are used up: 600 + 120 = 720 across and 600 + 170 = 770 down. That is why the
    // centring below adds nothing to the board's position.
    EXPECT_FLOAT_EQ(L.t, 60);
    EXPECT_FLOAT_EQ(L.minH, 170);
    EXPECT_FLOAT_EQ(L.minW, 120);
    EXPECT_FLOAT_EQ(L.G, 0);
    const Vec2 pos = field->gameObject().rect().anchoredPosition;
    EXPECT_FLOAT_EQ(pos.x, scene::kBoardLeft); // ((720 - 600 - 120) / 2 = 0)
    EXPECT_FLOAT_EQ(pos.y, 0);
    // The build also keeps the position it worked out, so this copy has to follow whenever the
    // layout moves the board.
    EXPECT_EQ(field->baseFieldPos_forClear, pos);

    ASSERT_EQ(field->cellPool.size(), 100u);
    ASSERT_EQ(field->destroyPool.size(), 20u);
    // Cells are addressed row first, with row 0 at the bottom, and placed by their centres, half a
    // cell (30) in from the corner. Cell (3, 7) is therefore at x = 30 + 420 = 450 and y = 30 +
    // 180 = 210.
    const auto& rt = cellObject(3, 7).rect();
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 30 + 60 * 7);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 30 + 60 * 3);
    EXPECT_EQ(rt.sizeDelta, Vec2(60, 60));
    // The order turns round here: posXi holds the column and posYi the row, while cell() and
    // cellsRt() take the row first.
    EXPECT_EQ(cell(3, 7).posXi, 7);
    EXPECT_EQ(cell(3, 7).posYi, 3);
    EXPECT_EQ(field->cellsRt(3, 7), &cellObject(3, 7));
    // A column's clues share the x of its cells, 30 + 120 = 150 for column 2. Their y is half of
    // the 170 band less 10, which is 75.
    const auto& col2 = field->vRowCounters[2]->gameObject().rect();
    EXPECT_EQ(col2.anchoredPosition, Vec2(30 + 60 * 2, 85 - 0 - 10));
    EXPECT_EQ(col2.sizeDelta, Vec2(55, 170));
    // A row's clues share the y of its cells, 30 + 240 = 270 for row 4, and lie left of the board,
    // so their x is negative.
    const auto& row4 = field->hRowCounters[4]->gameObject().rect();
    EXPECT_EQ(row4.anchoredPosition, Vec2(-65, 30 + 60 * 4));
    EXPECT_EQ(row4.sizeDelta, Vec2(120, 56));
    // The shadow panel.
    EXPECT_FLOAT_EQ(field->shadow->rect().anchoredPosition.x, 35);
    EXPECT_EQ(field->shadow->rect().sizeDelta, Vec2(660, 660));

    // Frame pictures follow the 10 x 10 table, first line = top row.
    struct Case {
        int row, col, tile;
    };
    for (auto c :
         {Case{9, 0, 0}, Case{9, 4, 2}, Case{8, 1, 5}, Case{5, 4, 10}, Case{5, 3, 9}, Case{0, 9, 10}}) {
        // Rows count from the bottom but the table is written from the top, so row 9 reads its
        // first line and row 0 its last. A picture may serve several cells: (5, 4) and (0, 9) both
        // use tile 10.
        SCOPED_TRACE("row " + std::to_string(c.row) + " col " + std::to_string(c.col));
        EXPECT_EQ(cell(c.row, c.col).waku->overridePicture(), field->tiles[size_t(c.tile)]);
    }
    // Clue numbers use the build's font size.
    EXPECT_EQ(field->hRowCounters[0]->objs[0]->fontSize(), 32);
}

TEST_F(BoardBuild, FiveByFiveBoardColoursFromTheBottomEdge) {
    open(7);
    EXPECT_TRUE(field->IsSmallSize());
    EXPECT_EQ(field->fontSize, 34);
    const BoardLayout& L = field->layout();
    EXPECT_FLOAT_EQ(L.t, 120);
    // Five columns of 124 make the board 620 wide but still 600 high, and this 620 is the width
    // used in the centring below.
    EXPECT_FLOAT_EQ(L.F, 124); // 4 units wider than tall
    // 20 units left, then centred: ((720 - 620 - 90) / 2, (770 - 600 - 100) / 2).
    EXPECT_EQ(field->gameObject().rect().anchoredPosition, Vec2(scene::kBoardLeft - 20 + 5, 35));
    EXPECT_EQ(cellObject(0, 1).rect().sizeDelta, Vec2(124, 120));
    // 50 is half of this board's 100 band; the sum comes to 37.
    EXPECT_FLOAT_EQ(field->vRowCounters[0]->gameObject().rect().anchoredPosition.y, 50 - 70 + 57);
    EXPECT_FLOAT_EQ(field->shadow->rect().anchoredPosition.x, 60);
    // tileMap2, first line = top row.
    EXPECT_EQ(cell(4, 0).waku->overridePicture(), field->tiles2[0]);
    EXPECT_EQ(cell(4, 4).waku->overridePicture(), field->tiles2[2]);
    EXPECT_EQ(cell(2, 2).waku->overridePicture(), field->tiles2[4]);
    EXPECT_EQ(cell(0, 0).waku->overridePicture(), field->tiles2[6]);

    // Cell (r, c) takes the pixel (c * 10 / 5, r * 10 / 5), y from the bottom; hidden until the clear.
    for (auto [r, c] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{4, 2}}) {
        SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
        const platform::Color colour = cell(r, c).ansSprite->color();
        // Red is expected to be the pixel's x over 10 and green its y over 10. Cell (1, 3) takes
        // pixel (6, 2), so it expects 0.6 and 0.2. A flipped or swapped axis would show, because
        // row and column differ in two of the three cells. The tolerance of 1/255 allows for a
        // colour channel stored in 8 bits.
        EXPECT_NEAR(colour.r, (c * 2) / 10.f, 1.f / 255);
        EXPECT_NEAR(colour.g, (r * 2) / 10.f, 1.f / 255);
        EXPECT_EQ(colour.a, 0);
    }
    // Corner shapes only on the four corners.
    EXPECT_EQ(cell(4, 0).maskSprite, cell(4, 0).maskSpriteTL);
    EXPECT_EQ(cell(4, 4).maskSprite, cell(4, 4).maskSpriteTR);
    EXPECT_EQ(cell(0, 0).maskSprite, cell(0, 0).maskSpriteBL);
    EXPECT_EQ(cell(0, 4).maskSprite, cell(0, 4).maskSpriteBR);
    // The centre has no shape, and neither has (4, 2), which lies on the top edge but not in a
    // corner.
    EXPECT_EQ(cell(2, 2).maskSprite, nullptr);
    EXPECT_EQ(cell(4, 2).maskSprite, nullptr);
}

TEST_F(BoardBuild, CluesReadLeftToRightAndTopToBottom) {
    open(7);
    // Row 0 (bottom): 1 1 1 0 1 -> 3 1. Column 0 bottom to top: 1 0 1 1 0 -> 1 2.
    EXPECT_EQ(field->hRowCounters[0]->theValue, (std::vector<int>{3, 1}));
    EXPECT_EQ(field->vRowCounters[0]->theValue, (std::vector<int>{1, 2}));
    // Labels in creation order read top to bottom on screen: "2" then "1".
    auto& container = *field->vRowCounters[0]->container;
    // theValue lists a column from the bottom, so its labels are created in the reverse order for
    // the screen to read downwards. objs keeps the order of theValue, so child(i) and objs[i] are
    // different labels as soon as a column has two clues.
    ASSERT_EQ(container.childCount(), 2u);
    EXPECT_EQ(container.child(0).getComponent<platform::Text>()->text(), "2");
    EXPECT_EQ(container.child(1).getComponent<platform::Text>()->text(), "1");
    EXPECT_EQ(field->vRowCounters[0]->objs[0]->text(), "1"); // index-aligned with theValue
}

TEST_F(BoardBuild, ARowWithoutFilledCellsShowsAGreyZeroAndIsComplete) {
    open(7);
    RowNumberCounter& empty = *field->hRowCounters[1];
    // The line has no clue values but still has one label, so theValue and objs differ in length
    // here. Code that walks one of them must not use its index on the other without a check.
    EXPECT_TRUE(empty.theValue.empty());
    ASSERT_EQ(empty.objs.size(), 1u);
    EXPECT_EQ(empty.objs[0]->text(), "0");
    EXPECT_TRUE(empty.objs[0]->gameObject().getComponent<FadeInText>()->hiding);
    // There is nothing to fill in, so the line is done as soon as it is built. Row 0, with clues 3
    // 1 and no marks yet, is not.
    EXPECT_TRUE(empty.hasDone);
    EXPECT_FALSE(field->hRowCounters[0]->hasDone);
    // Half a second is enough for the fade to finish at its resting alpha.
    h.run(0.5);
    EXPECT_FLOAT_EQ(empty.objs[0]->color().a, FadeInText::kConfirmedAlpha);
    EXPECT_EQ(empty.objs[0]->color().r, 0);
    EXPECT_TRUE(vibration->requests().empty()) << "a line without filled cells never vibrates";
}

TEST_F(BoardBuild, RestoredProgressKeepsOnlyRightMarksAndTheLives) {
    TavoroProgressData saved;
    saved.level_no = 7;
    saved.n_heart = 2;
    saved.field = Grid<CS>(5, 5, CS::None);
    saved.field(0, 0) = CS::Yes;   // right
    saved.field(0, 3) = CS::Cross; // right
    saved.field(1, 2) = CS::Yes;   // wrong: empty row
    saved.field(2, 0) = CS::Cross; // wrong: filled cell
    open(7, &saved);
    // Each stored mark is compared with the level's answer. A fill on a filled cell and a cross on
    // an empty one stay; the two that contradict the answer become None, and the stored count of
    // two lives is not reduced for them.
    EXPECT_EQ(mark(0, 0), CS::Yes);
    EXPECT_EQ(mark(0, 3), CS::Cross);
    EXPECT_EQ(mark(1, 2), CS::None);
    EXPECT_EQ(mark(2, 0), CS::None);
    EXPECT_EQ(game->getHeartCount(), 2);
    // A level with a stored record counts as opened before, so no start event is sent.
    EXPECT_EQ(analytics->count("level_start"), 0);
    // The build recorded the board as it now is.
    ASSERT_TRUE(stored(7));
    // The corrected board is written back, so the dropped marks cannot return at the next opening.
    EXPECT_EQ(stored(7)->field(1, 2), CS::None);
    EXPECT_EQ(stored(7)->n_heart, 2);
    // Two hearts fade in 0.7 s and 0.9 s after the build; the third stays transparent.
    auto alpha = [&](int i) { return game->heartList[size_t(i)]->fade()->alpha(); };
    EXPECT_EQ(alpha(2), 0);
}

TEST_F(BoardBuild, HeartsFadeInOneAfterAnotherAfterTheBuild) {
    TavoroProgressData saved;
    saved.level_no = 7;
    saved.n_heart = 2;
    saved.field = Grid<CS>(5, 5, CS::None);
    std::string error;
    // The clock steps below add up from this build: 0.69, 0.89, 0.99 and 1.99 s. The first two lie
    // just before the starts at 0.7 and 0.9 s, so a heart that began early would be caught.
    ASSERT_TRUE(scene::openLevel(h.world(), 7, &error, &saved));
    auto alpha = [&](int i) { return game->heartList[size_t(i)]->fade()->alpha(); };
    EXPECT_EQ(alpha(0), 0);
    h.run(0.69);
    EXPECT_EQ(alpha(0), 0);
    h.run(0.2); // 0.89 s
    EXPECT_GT(alpha(0), 0);
    EXPECT_EQ(alpha(1), 0);
    h.run(0.1); // 0.99 s
    EXPECT_GT(alpha(1), 0);
    h.run(1.0);
    EXPECT_EQ(alpha(0), 1);
    EXPECT_EQ(alpha(1), 1);
    // Only as many hearts fade in as there are lives left; with two lives, index 2 stays
    // transparent however long it runs.
    EXPECT_EQ(alpha(2), 0);
}

TEST_F(BoardBuild, LevelStartOnlyOnAFirstOpening) {
    open(7);
    ASSERT_EQ(analytics->count("level_start"), 1);
    const auto events = analytics->events();
    // The result is used below without comparing it with end(); the ASSERT on the count is what
    // makes sure that there is such an event.
    auto it = std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "level_start"; });
    ASSERT_EQ(it->parameters.size(), 1u);
    EXPECT_EQ(it->parameters[0].name, "level");
    // The level goes out as text padded to four digits. std::get throws if the parameter holds
    // another type, so a plain number would fail here too.
    EXPECT_EQ(std::get<std::string>(it->parameters[0].value), "0007");
    ASSERT_TRUE(stored(7)) << "the progress record is made at once";
    EXPECT_EQ(stored(7)->n_heart, 3);

    // Leaves a mark on the board, so that the second opening can show it comes back from the
    // stored record.
    tap(0, 0);
    ASSERT_EQ(mark(0, 0), CS::Yes);
    open(7);
    EXPECT_EQ(analytics->count("level_start"), 1);
    EXPECT_EQ(mark(0, 0), CS::Yes);

    // Reopened with resetProgress: empty board, three lives, still no new event.
    game->heartCount = 0;
    // The lives were set to 0 just before, so the 3 read below can only come from this load. The
    // record still exists, which is why a reset does not count as a first opening.
    field->LoadLevel(*game->currentLevel, false, true);
    EXPECT_EQ(mark(0, 0), CS::None);
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_EQ(analytics->count("level_start"), 1);
}

TEST_F(BoardBuild, GuidedFirstLevelHasItsOwnBuild) {
    TavoroProgressData saved;
    saved.level_no = 1;
    // One life and a mark at (4, 0) are stored on purpose, to show that the guided build uses
    // neither.
    saved.n_heart = 1;
    saved.field = Grid<CS>(5, 5, CS::None);
    saved.field(4, 0) = CS::Yes;
    open(1, &saved);
    EXPECT_EQ(game->getHeartCount(), 3) << "three lives whatever was stored";
    // The stored mark at (4, 0) would be on the first or the last line of this text. Both are
    // empty, so the single Y is the build's own starting mark.
    EXPECT_EQ(marksText(), ".....\nY....\n.....\n.....\n.....\n");
    // The guided level starts with the cross pen, while an ordinary level such as 7 below starts
    // with the fill pen. The button has to show the same pen as the field holds.
    EXPECT_EQ(field->currentPen, CS::Cross);
    EXPECT_EQ(field->penClose->current(), CS::Cross);
    EXPECT_EQ(field->tutorialStep, 1);
    EXPECT_FALSE(field->bannerObject->activeSelf());
    EXPECT_TRUE(field->tutorialRoot->activeSelf());
    EXPECT_FALSE(field->notTutorialRoot->activeSelf());
    EXPECT_EQ(field->levelNameText->text(), "HOW TO PLAY");
    // 20 left as a 5-wide board, 150 down, then centred.
    EXPECT_EQ(field->gameObject().rect().anchoredPosition, Vec2(scene::kBoardLeft - 20 + 5, -150 + 35));
    // The button is placed relative to basePenClosePos, which keeps the ordinary position. Moving
    // it from wherever it stands would add up over several openings and could not be undone.
    EXPECT_FLOAT_EQ(field->penClose->gameObject().rect().anchoredPosition.y, field->basePenClosePos.y - 95);
    // Its own frame tiles.
    EXPECT_EQ(cell(4, 0).waku->overridePicture(), field->tiles[12]);
    EXPECT_EQ(cell(4, 2).waku->overridePicture(), field->tiles[13]);
    EXPECT_EQ(cell(1, 0).waku->overridePicture(), field->tiles[14]);
    EXPECT_EQ(cell(1, 1).waku->overridePicture(), field->tiles[5]);
    // Screen name.
    EXPECT_TRUE(analytics->count(platform::kScreenViewEvent) >= 1);

    // Another level puts things back.
    open(7);
    // The same field is used again, so anything the guided build changed and the ordinary build
    // does not set back would still be visible here: the banner, the pen, the step, the title and
    // the button's place.
    EXPECT_TRUE(field->bannerObject->activeSelf());
    EXPECT_EQ(field->currentPen, CS::Yes);
    EXPECT_EQ(field->tutorialStep, -1);
    EXPECT_EQ(field->levelNameText->text(), "LEVEL 7");
    EXPECT_EQ(field->penClose->gameObject().rect().anchoredPosition, field->basePenClosePos);
}

TEST_F(BoardBuild, ScreenNames) {
    auto lastScreen = [&] {
        // Goes through all events and keeps overwriting the name, so what remains is the latest
        // screen view and not the first.
        std::string name;
        for (auto& e : analytics->events())
            if (e.name == platform::kScreenViewEvent) name = std::get<std::string>(e.parameters[0].value);
        return name;
    };
    open(1);
    EXPECT_EQ(lastScreen(), "GameScreen_HOW_TO_PLAY");
    open(12);
    EXPECT_EQ(lastScreen(), "GameScreen_LV12");
    // The flag has to be set before the level is opened. It then takes the place of the level
    // number in the screen name, and the title stays empty.
    game->isRandomMode = true;
    open(7);
    EXPECT_EQ(lastScreen(), "GameScreen_RANDOM");
    EXPECT_EQ(field->levelNameText->text(), "");
}

// The board is drawn for 5 x 5 and 10 x 10 levels; a catalogue with another side (a
// level with no rows, a 3 x 3, a 40 x 40), a level number twice, an answer value that
// is no 0 or 1, or no level at all stops the load with its line, and nothing is built.
TEST(BoardEntryPoint, ACatalogueOutsideWhatTheBoardDrawsIsRefused) {
    const std::string five = "1,1,1,1,1\n0,0,0,0,0\n1,0,1,0,1\n0,0,0,0,0\n1,1,1,1,1\n";
    struct Case {
        const char* name;
        std::string catalogue;
        const char* error;
    };
    const Case cases[] = {
        {"no rows", "1,a,b,c,5\n" + five + "20,none,,,0\n", "levels:7: level 20 has side 0; the board is drawn for sides 5 or 10"},
        {"side 1", "3,a,b,c,1\n1\n", "levels:1: level 3 has side 1; the board is drawn for sides 5 or 10"},
        {"side 3", "3,a,b,c,3\n1,1,1\n1,1,1\n1,1,1\n", "levels:1: level 3 has side 3;"},
        {"side 15", "3,a,b,c,15\n", "levels:1: level 3 has side 15;"},
        {"side 40", "3,a,b,c,40\n", "levels:1: level 3 has side 40;"},
        {"a huge side", "3,a,b,c,2000000000\n", "levels:1: level 3 has side 2000000000;"},
        {"a level number twice", "1,a,b,c,5\n" + five + "1,b,b,c,5\n" + five, "levels:7: level 1 is given twice"},
        {"level number 0", "0,a,b,c,5\n" + five, "levels:1: expected a level number from 1 to 99999, found 0"},
        {"a level number near the int limit", "2147483600,a,b,c,5\n" + five, "found 2147483600"},
        {"an answer value of 2", "1,a,b,c,5\n1,1,2,1,1\n" + five.substr(10), "levels:2: expected 0 (empty) or 1 (filled) in column 3, found 2"},
        {"no level at all", "", "levels: the catalogue holds no levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWorld h;
        h->resources().addText("levels", c.catalogue);
        scene::buildBoardView(h.world());
        std::string error;
        // Level 3 is asked for in every case, even where the catalogue does not define it. The
        // return value alone could then also mean a missing level; the message checked next is
        // what shows that the catalogue was refused.
        EXPECT_FALSE(scene::openLevel(h.world(), 3, &error));
        // Looks for a part of the message, because some cases give only its beginning or its end.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The game object exists even though the load failed, but with no levels and no cells.
        ASSERT_TRUE(TavoroGame::instance);
        EXPECT_TRUE(TavoroGame::instance->levels.empty());
        EXPECT_TRUE(TavoroGame::instance->field->cellPool.empty());
    }
}

TEST_F(BoardBuild, EntryPointReportsCatalogueFaults) {
    std::string error;
    // Here the catalogue itself is good and the number is simply not in it, so the message names
    // no line.
    EXPECT_FALSE(scene::openLevel(h.world(), 99, &error));
    EXPECT_EQ(error, "levels: there is no level 99");
}

TEST(BoardEntryPoint, AMalformedCatalogueStopsTheLoad) {
    platform::HeadlessWorld h;
    h->resources().addText("levels", "1,a,b,c,5\n1,1,1,1,1\n1\n");
    scene::buildBoardView(h.world());
    std::string error;
    EXPECT_FALSE(scene::openLevel(h.world(), 1, &error));
    EXPECT_EQ(error, "levels:3: expected 5 grid values, found 1");
    ASSERT_TRUE(TavoroGame::instance);
    EXPECT_TRUE(TavoroGame::instance->levels.empty()) << "no half-read catalogue";
    EXPECT_TRUE(TavoroGame::instance->catalogueError());
    EXPECT_TRUE(h.logContains("levels:3: expected 5 grid values, found 1"));
    EXPECT_TRUE(TavoroGame::instance->field->cellPool.empty());
}

TEST(BoardEntryPoint, OpensEveryLevelOfTheShippedCatalogue) {
    platform::HeadlessWorld h;
    TavoroSaveManager::Init();
    TavoroField* field = scene::buildBoardView(h.world());
    std::string error;
    // The first opening is what fills the list of levels that the loop goes through.
    ASSERT_TRUE(scene::openLevel(h.world(), 1, &error)) << error;
    const auto levels = TavoroGame::instance->levels; // a copy: openLevel keeps pointers into the list
    ASSERT_FALSE(levels.empty());
    for (const TavoroLevel& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.stageNo));
        ASSERT_TRUE(scene::openLevel(h.world(), level.stageNo, &error)) << error;
        h.frame();
        // The field is reused from level to level, so an exact count also shows that no cells of a
        // larger board before it are left over.
        EXPECT_EQ(int(field->cellPool.size()), level.Width() * level.Height());
        EXPECT_FALSE(field->isSolved);
        EXPECT_TRUE(level.sprite) << "every level has its picture or the default";
    }
}

TEST_F(BoardBuild, LevelPicturePathsStayInTheirFolder) {
    EXPECT_EQ(TavoroGame::getLevelFilePath("012"), "level_images/012");
    // A dot inside a name is accepted and the ending kept; what sends a name to the default
    // picture is a slash, "..", or no name at all. Without that, "../savedata" would point outside
    // level_images.
    EXPECT_EQ(TavoroGame::getLevelFilePath("001.png"), "level_images/001.png");
    EXPECT_EQ(TavoroGame::getLevelFilePath("../savedata"), "level_images/default");
    EXPECT_EQ(TavoroGame::getLevelFilePath("a/b"), "level_images/default");
    EXPECT_EQ(TavoroGame::getLevelFilePath(""), "level_images/default");
    EXPECT_EQ(TavoroGame::getLevelFilePath(".."), "level_images/default");
}

} // namespace
} // namespace boardtest
