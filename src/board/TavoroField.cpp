// The board's build, layout and progress recording.
#include "board/TavoroField.h"
#include "board/ClueStrips.h"

#include "museum/CoinSystem.h"

#include "board/BoardLayout.h"
#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/RowNumberCounter.h"
#include "board/TavoroProgressData.h"
#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/LanguageDictionary.h"

#include <cstdio>

using CS = Tavoro::CellStatus;
using platform::Vec2;

bool TavoroField::isInitializing = false;

namespace {
// The flag is static and outlives a single board, so a world reset has to clear it; the hook is
// registered during static initialisation.
const bool kResetHooked = [] {
    platform::World::addResetHook("TavoroField", [] { TavoroField::isInitializing = false; });
    return true;
}();

// Pads with zeros to at least four digits: 7 gives "0007", while 12345 keeps its five. The buffer
// has room for the longest int.
std::string fourDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}
} // namespace

TavoroField::TavoroField() {
    isInitializing = true;
}

// Keeps the resting positions of the board and the switch. LoadLevel goes back to them before it
// applies a level's offsets, so the offsets do not add up from one level to the next.
void TavoroField::awake() {
    isInitializing = true;
    baseFieldPos = gameObject().rect().anchoredPosition;
    if (penClose) basePenClosePos = penClose->gameObject().rect().anchoredPosition;
}

void TavoroField::start() {
    if (!tutorialText) return;
    if (LanguageDictionary::IsJapanese()) {
        tutorialText->setFontSize(35);
    } else {
        tutorialText->setFontSize(50);
        tutorialText->setBestFit(true);
    }
}

// A slot without a cell reads as None, so before the first build this gives a 1 x 1 grid holding
// None.
Grid<CS> TavoroField::marks() const {
    Grid<CS> m(cells.rows(), cells.cols(), CS::None);
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c)
            if (Cell* cell = cells(r, c)) m(r, c) = cell->state();
    return m;
}

int TavoroField::lifeCount() const {
    return TavoroGame::instance ? TavoroGame::instance->getHeartCount() : TavoroGame::DefaultHeartNum;
}

void TavoroField::ClearObjects() {
    for (auto* o : hideWhenClear)
        if (o) o->setActive(true);
    for (auto* o : showWhenClear)
        if (o) o->setActive(false);
}

// Order matters throughout: leftovers of the last board are cancelled and destroyed first, then
// saved progress is read, then layout, cells and clues are built, and only then are the lines
// checked and progress recorded.
void TavoroField::LoadLevel(const TavoroLevel& _answer, bool isBonus, bool resetProgress) {
    // the coin controller first: its bulb timer, hint marker and x4 button start afresh
    if (!coinSystem) coinSystem = gameObject().getComponent<CoinSystem>();
    if (coinSystem) coinSystem->Init();
    TavoroGame* game = TavoroGame::instance;
    const bool randomMode = game && game->isRandomMode;
    isInitializing = true;
    // A solve still waiting from the last board (a wrong last mark) belongs to that board.
    cancelInvoke(&TavoroField::solved);
    // So do the reveals of a hint bought just before leaving it.
    cancelInvoke(&TavoroField::openRandomCell);
    cancelInvoke(std::string(kSecondReveal));
    cancelInvoke(std::string(kThirdReveal));
    ClearObjects();
    // The reward card of an artwork taken on the last clear screen went with it.
    if (newAwtworkRewordEffectAnimation) newAwtworkRewordEffectAnimation->setActive(false);
    // No cell has these coordinates, so the last cell of the old board cannot be mistaken for one
    // on the new board.
    lastXY = {-100, -100};
    if (settingButton) settingButton->setActive(true);

    auto& rt = gameObject().rect();
    rt.scale = {1, 1, 1};
    rt.anchoredPosition = baseFieldPos;
    if (penClose) {
        penClose->gameObject().rect().scale = {1, 1, 1};
        penClose->gameObject().rect().anchoredPosition = basePenClosePos;
    }

    isSolved = false;
    isDragging = false;
    answer = _answer;
    level = TavoroLevel::CreateFromAnswer(_answer);
    const int stageNo = level.stageNo;
    const bool levelOne = stageNo == 1;
    if (coinCounter) coinCounter->setActive(!levelOne); // no coins in the lesson

    if (levelNameText) {
        if (levelOne)
            levelNameText->setText("HOW TO PLAY");
        else if (isBonus || randomMode)
            levelNameText->setText("");
        else
            levelNameText->setText("LEVEL " + std::to_string(stageNo));
    }

    // The grids drop their cell pointers before the objects are destroyed. Both pools and both
    // strip lists are emptied below for the same reason: nothing may still point at the old board.
    cells = Grid<Cell*>(1, 1, nullptr);
    cellsRt = Grid<platform::GameObject*>(1, 1, nullptr);
    for (auto* o : destroyPool)
        if (o) world().destroy(*o);
    for (auto* o : cellPool)
        if (o) world().destroy(*o);
    destroyPool.clear();
    cellPool.clear();
    hRowCounters.clear();
    vRowCounters.clear();

    if (level.Height() == 0) return; // nothing to build; the board stays initialising

    // The start is logged only for a level without stored progress. A reset must erase the entry
    // before GetProgressData runs below, or the old marks and lives would come back.
    if (!TavoroSaveManager::HasProgressData(stageNo))
        AnalyticsManager::SendLogText("level_start", "level", fourDigits(stageNo));
    else if (resetProgress)
        TavoroSaveManager::SaveData().progress_data.erase(stageNo);
    const TavoroProgressData progress = TavoroSaveManager::GetProgressData(stageNo, answer, 3);

    if (game) {
        // addHeart adds to the count, so the count is cleared first. The lesson starts with 3
        // lives whatever was saved.
        game->clearHeart();
        game->addHeart(levelOne ? 3 : progress.n_heart);
    }

    if (tutorialRoot) tutorialRoot->setActive(levelOne);
    if (notTutorialRoot) notTutorialRoot->setActive(!levelOne);
    for (auto* o : notTutorialObjects)
        if (o) o->setActive(!levelOne);
    height = level.Height();
    width = level.Width();

    largeText = TavoroSaveManager::SaveData().option.largeText();
    fontSize = clueFontSize(width == 5, largeText);
    // These shifts are relative and rely on the position restored above. A 5-wide level 1 gets
    // both: 20 to the left and 150 down.
    if (width == 5) rt.anchoredPosition.x -= 20;
    if (levelOne) {
        rt.anchoredPosition.y -= 150;
        if (penClose) penClose->gameObject().rect().anchoredPosition.y -= 95;
        if (bannerObject) bannerObject->setActive(false);
        if (AdManager::instance) AdManager::instance->HideBanner();
    } else {
        if (bannerObject) bannerObject->setActive(true);
        if (AdManager::instance) AdManager::instance->DisplayBanner();
    }

    // buildLayout comes first because it fills layout_, which buildCells reads for positions and
    // sizes, and creates the strips that buildClues fills with numbers.
    buildLayout();
    buildCells(progress);
    buildClues();

    if (levelOne) {
        if (penClose) penClose->setPen(CS::Cross, false);
        currentPen = CS::Cross;
        setTutorialStep(1);
        // Row 3, column 0 starts the lesson already filled. This has to follow buildCells, which
        // leaves every cell of level 1 at None.
        if (Cell* c = cells.get(3, 0, nullptr)) c->setState(CS::Yes);
    } else {
        if (penClose) penClose->setPen(CS::Yes, false);
        currentPen = CS::Yes;
        setTutorialStep(-1);
    }

    // Runs after the marks are restored, so lines finished in an earlier session count as
    // complete. isInitializing is still true here, which keeps progress from being recorded and
    // the effects quiet.
    checkDone(false);

    isInitializing = false;
    // Painting is refused for the first 0.1 s of the new board.
    drawWaiting = true;
    cancelInvoke(&TavoroField::ResetDrawWaiting); // a wrong mark's unblock from the last board must not end this block early
    invoke(&TavoroField::ResetDrawWaiting, 0.1);
    setCurrentScreenName();
    // Must come after isInitializing is cleared, since updateProgress returns at once while it is
    // set.
    updateProgress();
}

// Shared by the full build and the text-size change, so both compute from the same inputs. It
// reads width, height, largeText and level, which must be set before the call.
BoardLayoutInput TavoroField::layoutInput() const {
    BoardLayoutInput in;
    in.width = width;
    in.height = height;
    in.boardSize = gameObject().size();
    in.playAreaSize = gameTransfrom ? gameTransfrom->size() : in.boardSize;
    in.screenWidth = platform::ScreenInfo::canvas.x; // the canvas, never the window
    in.screenHeight = platform::ScreenInfo::canvas.y;
    in.largeText = largeText;
    // Over the lesson's lowered board stands its instruction.
    in.roomAbove = level.stageNo != 1;
    return in;
}

// The layout numbers of this build, applied to the board, its shadow and the strips.
void TavoroField::buildLayout() {
    layout_ = computeBoardLayout(layoutInput());
    const BoardLayout& L = layout_;
    isIPad = L.isIPad;

    if (shadow) {
        shadow->rect().scale = {1, 1, 1};
        shadow->rect().anchoredPosition.x = L.shadowX;
        shadow->rect().sizeDelta = L.shadowSize;
    }
    auto& rt = gameObject().rect();
    // The move is added to the position LoadLevel has already shifted, and the sum is kept as the
    // board's place before the clear.
    rt.anchoredPosition = rt.anchoredPosition + L.boardMove;
    baseFieldPos_forClear = rt.anchoredPosition;

    buildClueStrips(gameObject(), columnTemplate, ClueStripSide::Columns, width, L, vRowCounters, destroyPool);
    buildClueStrips(gameObject(), rowTemplate, ClueStripSide::Rows, height, L, hRowCounters, destroyPool);
}

void TavoroField::update() {
    // Polls the option rather than waiting for a notice. The comparison with the stored copy means
    // the work is done once per change, and not before a level exists.
    if (hasLevel() && largeText != TavoroSaveManager::SaveData().option.largeText()) applyTextSize();
}

// Only what the text size decides changes: the numbers' size and the column strips'
// height; the board, its cells and its marks stay where they are.
void TavoroField::applyTextSize() {
    // The copy is refreshed first because both the font size and layoutInput depend on it.
    largeText = TavoroSaveManager::SaveData().option.largeText();
    fontSize = clueFontSize(width == 5, largeText);
    layout_ = computeBoardLayout(layoutInput());
    placeClueStrips(ClueStripSide::Columns, layout_, vRowCounters);
    for (auto* lines : {&hRowCounters, &vRowCounters})
        for (RowNumberCounter* strip : *lines)
            if (strip) strip->setFontSize(fontSize);
}

void TavoroField::buildCells(const TavoroProgressData& progress) {
    const BoardLayout& L = layout_;
    const bool levelOne = level.stageNo == 1;
    const platform::Picture* picture = answer.sprite.get();
    // An index outside the chosen list gives a null picture instead of reading past its end.
    auto frame = [&](const FrameChoice& f) -> PicturePtr {
        const auto& list = f.set == FrameSet::Tiles ? tiles : tiles2;
        return f.index >= 0 && size_t(f.index) < list.size() ? list[size_t(f.index)] : nullptr;
    };

    cells = Grid<Cell*>(height, width, nullptr);
    cellsRt = Grid<platform::GameObject*>(height, width, nullptr);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            platform::GameObject& obj = cellTemplate ? world().instantiate(*cellTemplate, &gameObject())
                                                     : world().createObject("Cell", &gameObject());
            obj.rect().scale = {1, 1, 1};
            obj.rect().anchoredPosition = L.cellPosition(r, c);
            obj.rect().sizeDelta = L.cellSize();
            Cell* cell = obj.getComponent<Cell>();
            if (!cell) cell = &obj.addComponent<Cell>();

            platform::Color colour = platform::Color::white();
            if (picture && !picture->empty()) {
                // Each cell takes the colour of one pixel of the artwork; without a picture it
                // stays white.
                const PixelPoint p = samplePoint(r, c, width, height, picture->width, picture->height);
                colour = picture->pixel(p.x, p.y);
            }
            // The four flags mark the corners in the order top left, top right, bottom left,
            // bottom right. Row 0 is the bottom, so on a board 10 high the top row is 9.
            cell->setAnsColor(colour, r == height - 1 && c == 0, r == height - 1 && c == width - 1,
                              r == 0 && c == 0, r == 0 && c == width - 1);
            cell->posXi = c;
            cell->posYi = r;

            // Only a stored mark that is right for the answer comes back.
            CS mark = CS::None;
            if (!levelOne) {
                const CS stored = progress.field.get(r, c, CS::None);
                // getCorrectCell takes column before row, the reverse of the grid's own order. It
                // reads answer, which LoadLevel sets before this build.
                if (stored == getCorrectCell(c, r)) mark = stored;
            }
            cell->setState(mark);

            cells(r, c) = cell;
            cellsRt(r, c) = &obj;
            cellPool.push_back(&obj);
            cell->setBGSprite(frame(frameFor(r, c, width, height, levelOne)));
        }
    }
}

void TavoroField::buildClues() {
    // The clues come from answer, because level holds the same puzzle with an empty grid and would
    // give none.
    fillClueStrips(deriveClues(answer.field), hRowCounters, vRowCounters, fontSize);
}

void TavoroField::updateProgress() {
    // A solved board, one still being built and an empty one are all left unrecorded.
    if (isSolved || isInitializing || !hasLevel()) return;
    const int stageNo = level.stageNo;
    auto& stored = TavoroSaveManager::SaveData().progress_data;
    auto it = stored.find(stageNo);
    // A level recorded for the first time gets an entry made from the empty level; the update
    // below then writes the current lives and marks into new and existing entries alike.
    if (it == stored.end()) it = stored.emplace(stageNo, TavoroProgressData(level, lifeCount())).first;
    it->second.update(lifeCount(), marks());
    TavoroSaveManager::Save();
}

void TavoroField::setCurrentScreenName() {
    // Level 1 is tested first, so it keeps the lesson's screen name even in random mode.
    if (level.stageNo == 1)
        TavoroGame::SetScreenName("GameScreen_HOW_TO_PLAY");
    else if (TavoroGame::instance && TavoroGame::instance->isRandomMode)
        TavoroGame::SetScreenName("GameScreen_RANDOM");
    else
        TavoroGame::SetScreenName("GameScreen_LV" + std::to_string(level.stageNo));
}
