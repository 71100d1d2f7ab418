// The practice board: its build, line checking, input and solve.
#include "tutorial/TavoroFieldTutorial.h"
#include "platform/audio/Audio.h"
#include "board/ClueStrips.h"

#include "board/Cell.h"
#include "board/RowNumberCounter.h"
#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/views/Graph.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "tutorial/PracticePuzzles.h"

using CS = Tavoro::CellStatus;

// --- Build ---

void TavoroFieldTutorial::awake() {
    rectTransform = &gameObject();
    fieldTransfrom = &gameObject();
    // Recorded once, before a build shifts the board. LoadLevel returns to this position each
    // time; otherwise its shifts would add up from one build to the next.
    baseFieldPos = gameObject().rect().anchoredPosition;
}

void TavoroFieldTutorial::start() {
    // Any number other than 0, 1 or 2 yields no puzzle, and no board is built.
    if (const auto puzzle = practicePuzzle(tutorialNo)) LoadLevel(*puzzle);
}

Grid<CS> TavoroFieldTutorial::marks() const {
    // Places without a cell stay None, so the result has the grid's full size and can be passed
    // straight to the line checks.
    Grid<CS> m(cells.rows(), cells.cols(), CS::None);
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c)
            if (Cell* cell = cells(r, c)) m(r, c) = cell->state();
    return m;
}

void TavoroFieldTutorial::LoadLevel(const TavoroLevel& _answer) {
    if (fingerObject) fingerObject->setActive(true);
    if (fingerObject2) fingerObject2->setActive(false);
    TavoroGame::SetScreenName("Tutorial_" + std::to_string(tutorialNo));
    // This flag belongs to TavoroField, not to this board, so each way out of the function has to
    // clear it, the early return for an empty level included.
    TavoroField::isInitializing = true;

    auto& rt = gameObject().rect();
    rt.scale = {1, 1, 1};
    rt.anchoredPosition = baseFieldPos;
    isSolved = false;
    isDragging = false;
    // Negative coordinates mean that no cell has been aimed at yet; checkOneLine then skips the
    // completion wave.
    lastXY = {-100, -100};
    answer = _answer;
    level = TavoroLevel::CreateFromAnswer(_answer);
    if (levelNameText) levelNameText->setText("");

    // The grids let go of their cells before the objects are destroyed, so a lookup cannot hand
    // out a pointer to a destroyed cell.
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
    if (level.Height() == 0 || level.Width() == 0) {
        TavoroField::isInitializing = false;
        return;
    }
    height = level.Height();
    width = level.Width();

    // Every practice board is laid out like a 5-wide board, whatever its width.
    rt.anchoredPosition.x -= 20;
    if (bannerObject) bannerObject->setActive(true);
    if (AdManager::instance) AdManager::instance->DisplayBanner();

    // The order matters: buildLayout computes layout_ and creates the clue strips, buildCells
    // places its cells by layout_, and buildClues writes numbers into the strips.
    buildLayout();
    buildCells();
    buildClues();

    currentPen = CS::Yes;
    checkDone(false);
    TavoroField::isInitializing = false;
    drawWaiting = true;
    // A reset left over from an earlier build or wrong mark would end this wait too soon, so it is
    // cancelled before the new 0.1 second wait starts.
    cancelInvoke(&TavoroFieldTutorial::ResetDrawWaiting);
    invoke(&TavoroFieldTutorial::ResetDrawWaiting, 0.1);
}

void TavoroFieldTutorial::buildLayout() {
    BoardLayoutInput in;
    in.width = width;
    in.height = height;
    in.boardSize = gameObject().size();
    // Without a play area object the board is fitted into its own size.
    in.playAreaSize = gameTransfrom ? gameTransfrom->size() : in.boardSize;
    in.screenWidth = platform::ScreenInfo::canvas.x; // the canvas, never the window
    in.screenHeight = platform::ScreenInfo::canvas.y;
    in.fiveWideConstants = true;
    layout_ = computeBoardLayout(in);
    const BoardLayout& L = layout_;
    isIPad = L.isIPad;

    auto& rt = gameObject().rect();
    // Added to the position LoadLevel has already reset and shifted, so buildLayout relies on
    // being called after that.
    rt.anchoredPosition = rt.anchoredPosition + L.boardMove;
    baseFieldPos_forClear = rt.anchoredPosition;

    buildClueStrips(gameObject(), columnTemplate, ClueStripSide::Columns, width, L, vRowCounters, destroyPool);
    buildClueStrips(gameObject(), rowTemplate, ClueStripSide::Rows, height, L, hRowCounters, destroyPool);
}

void TavoroFieldTutorial::buildCells() {
    const BoardLayout& L = layout_;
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
            // A template without a Cell component, or no template at all, still gives a working
            // cell.
            if (!cell) cell = &obj.addComponent<Cell>();
            // The four flags pick out the corner cells: top left, top right, bottom left, bottom
            // right. On a one-row board r == 0 is also the top row, so its left cell gets both
            // left flags.
            cell->setAnsColor(platform::Color{0, 0, 1, 1}, r == height - 1 && c == 0,
                              r == height - 1 && c == width - 1, r == 0 && c == 0, r == 0 && c == width - 1);
            // getCell looks a hit cell up by these coordinates and compares pointers, so they must
            // match the cell's place in the grid.
            cell->posXi = c;
            cell->posYi = r;
            cell->setState(CS::None);
            const int tile = practiceTileIndex(tutorialNo, height - 1 - r, c);
            // An index of -1 or one past the end of tiles leaves the cell without a frame picture.
            cell->setBGSprite(tile >= 0 && size_t(tile) < tiles.size() ? tiles[size_t(tile)] : nullptr);
            cells(r, c) = cell;
            cellsRt(r, c) = &obj;
            cellPool.push_back(&obj);
        }
    }
}

void TavoroFieldTutorial::buildClues() {
    // Read before the strips are filled, because clueSize() chooses the font size by largeText.
    largeText = TavoroSaveManager::SaveData().option.largeText();
    fillClueStrips(deriveClues(answer.field), hRowCounters, vRowCounters, clueSize());
}

void TavoroFieldTutorial::update() {
    if (largeText == TavoroSaveManager::SaveData().option.largeText()) return;
    // The two values are known to differ here, so flipping the copy brings it level with the
    // option, and the strips are resized once per change.
    largeText = !largeText;
    for (auto* lines : {&hRowCounters, &vRowCounters})
        for (RowNumberCounter* strip : *lines)
            if (strip) strip->setFontSize(clueSize());
}

// --- Lines and the solve ---

CS TavoroFieldTutorial::getCorrectCell(int x, int y) const {
    // A cell the answer leaves empty counts as Cross, never None, so each cell has a definite mark
    // to be judged against.
    return answer.isFilled(y, x) ? CS::Yes : CS::Cross;
}

void TavoroFieldTutorial::setCorrectValue(int x, int y) {
    if (Cell* cell = cells.get(y, x, nullptr)) cell->setState(getCorrectCell(x, y));
}

void TavoroFieldTutorial::checkDone(bool isErrored) {
    if (isSolved || !hasLevel()) return;
    // One snapshot serves all the line checks and the final test. Strips with hasDone set are
    // skipped, so the effects of a completed line do not repeat with later marks.
    const Grid<CS> m = marks();
    for (int r = 0; r < height && size_t(r) < hRowCounters.size(); ++r) {
        RowNumberCounter* strip = hRowCounters[size_t(r)];
        if (strip && !strip->hasDone) checkOneLine(*strip, rowOf(m, r), LineKind::Row);
    }
    for (int c = 0; c < width && size_t(c) < vRowCounters.size(); ++c) {
        RowNumberCounter* strip = vRowCounters[size_t(c)];
        if (strip && !strip->hasDone) checkOneLine(*strip, columnOf(m, c), LineKind::Column);
    }
    if (!allFilled(answer.field, m)) return;
    // A solve already waiting (the completing mark was wrong) is not scheduled twice.
    if (isInvoking(&TavoroFieldTutorial::solved)) return;
    if (isErrored)
        invoke(&TavoroFieldTutorial::solved, 1.0); // the red flash plays first
    else
        solved();
}

void TavoroFieldTutorial::checkOneLine(RowNumberCounter& strip, const std::vector<CS>& line, LineKind kind) {
    const LineResult result = ::checkLine(line, strip.theValue, kind);
    // Confirmed numbers are struck off even when the line as a whole is not complete.
    for (size_t k = 0; k < result.confirmed.size(); ++k)
        if (result.confirmed[k]) strip.doKakutei(int(k));
    if (!result.complete) return;

    strip.hasDone = true;
    // A line without runs completes silently.
    if (!result.runs.empty()) {
        Tavoro::DoSuccessVibration();
        platform::Audio::play(world(), platform::SoundEffect::LineDone);
    }
    for (int k = 0; k < strip.valueCount(); ++k)
        strip.doKakutei(k);
    strip.setCheckActive(true);
    strip.kakuteiAll();
    // At the check made during the build no cell has been aimed at, so there is nowhere for a wave
    // to start.
    if (lastXY.x < 0 || lastXY.y < 0) return;
    if (kind == LineKind::Row) {
        // The wave starts from the cell just marked. Its row serves as the strip's row, since a
        // new mark can only complete the lines that cross it.
        for (const WaveStep& s : blinkWave(lastXY.x, width, blinkSpeed))
            if (Cell* cell = cells.get(lastXY.y, s.index, nullptr)) cell->Blink(s.delay);
    } else {
        for (const WaveStep& s : blinkWave(lastXY.y, height, blinkSpeed))
            if (Cell* cell = cells.get(s.index, lastXY.x, nullptr)) cell->Blink(s.delay);
    }
}

void TavoroFieldTutorial::solved() {
    if (isSolved) return; // a solved practice board reports once
    if (ps) ps->restart();
    isSolved = true;
    platform::Audio::play(world(), platform::SoundEffect::Solved);
    AnalyticsManager::SendLog("tutorial_achieved_" + answer.name);
    // Half a second passes before the navigation moves on, which leaves time for the effect and
    // sound to be noticed.
    invoke(&TavoroFieldTutorial::goNext, 0.5);
}

void TavoroFieldTutorial::goNext() {
    if (nextView) nextView->hide();
    if (currentView) currentView->hide();
    // The graph is looked up only now; without one the views are still hidden, but no node is
    // activated.
    if (platform::Graph* graph = platform::Graph::find(world())) graph->activate(nextNodeName);
}

void TavoroFieldTutorial::showFinger2() {
    if (!fingerObject2) return;
    // This runs two seconds after it was scheduled, so the cell (row 0, column 1) is checked again
    // in case the player has filled it meanwhile.
    Cell* cell = cells.get(0, 1, nullptr);
    if (cell && cell->state() == CS::None) fingerObject2->setActive(true);
}

// --- Input ---

Cell* TavoroFieldTutorial::getCell(const platform::PointerEvent& e) const {
    if (!e.pointerCurrentRaycast.isValid()) return nullptr;
    platform::GameObject* hit = e.pointerCurrentRaycast.gameObject();
    Cell* cell = hit ? hit->getComponent<Cell>() : nullptr;
    // Only this board's own cells count.
    return cell && cells.get(cell->posYi, cell->posXi, nullptr) == cell ? cell : nullptr;
}

bool TavoroFieldTutorial::drawCell(const platform::PointerEvent& e) {
    Cell* cell = getCell(e);
    return cell ? drawCell(cell->posXi, cell->posYi, false) : false;
}

void TavoroFieldTutorial::onPointerPress(platform::PointerEvent& e) {
    if (Cell* cell = getCell(e)) pressCell(cell->posXi, cell->posYi);
}

void TavoroFieldTutorial::pressCell(int x, int y) {
    // A second press during a drag is ignored, so the first press keeps its starting cell.
    if (isDragging || x < 0 || y < 0 || x >= width || y >= height) return;
    // Set before drawCell, because a wrong mark clears it again to end the drag; set afterwards,
    // it would bring that drag back to life.
    isDragging = true;
    dragDir = {0, 0};
    clickBeginPos = {x, y};
    drawCell(x, y, false);
}

void TavoroFieldTutorial::onDrag(platform::PointerEvent& e) {
    if (Cell* cell = getCell(e)) dragToCell(cell->posXi, cell->posYi);
}

// One drag step, as on the main board: lock to the first direction the pointer leaves
// the pressed cell in, then paint from the pressed cell to the pointer's cell. A wrong
// mark blocks painting, so the rest of the line is left alone.
void TavoroFieldTutorial::dragToCell(int x, int y) {
    if (!isDragging) return;
    if (dragDir == CellXY{0, 0}) {
        // The column is compared first, so a diagonal first step locks to the row: pressed at (0,
        // 0) and moved to (1, 1), the drag paints (0, 0) and (1, 0).
        if (x != clickBeginPos.x) {
            dragDir = {1, 0};
        } else if (y != clickBeginPos.y) {
            dragDir = {0, 1};
        } else {
            // The pointer is still on the pressed cell. Trying again paints it if the press itself
            // came while drawWaiting refused marks.
            drawCell(x, y, false);
            return;
        }
    }
    if (dragDir == CellXY{1, 0}) {
        // Each step covers the whole stretch from the pressed cell, so a fast pointer that jumps
        // from column 0 to 2 leaves no gap at 1; marked cells are passed over by drawCell. When x
        // is the pressed column, s is -1 but the loop stops after that one cell.
        const int s = clickBeginPos.x < x ? 1 : -1;
        for (int col = clickBeginPos.x;; col += s) {
            drawCell(col, clickBeginPos.y, false);
            if (col == x) break;
        }
    } else {
        // Only y counts once the drag is vertical: pressed at (1, 0) with the pointer at (2, 2),
        // it paints column 1 from row 0 to row 2.
        const int s = clickBeginPos.y < y ? 1 : -1;
        for (int row = clickBeginPos.y;; row += s) {
            drawCell(clickBeginPos.x, row, false);
            if (row == y) break;
        }
    }
}

void TavoroFieldTutorial::onPointerRelease(platform::PointerEvent& e) {
    // A last step takes in the cell where the pointer was let go, in case no drag event reported
    // it.
    if (isDragging)
        if (Cell* cell = getCell(e)) dragToCell(cell->posXi, cell->posYi);
    releaseCell();
}

void TavoroFieldTutorial::releaseCell() {
    // dragDir keeps its old value here; pressCell resets it, and until then it has no effect
    // because isDragging is false.
    isDragging = false;
    clickBeginPos = {-100, -100};
}

void TavoroFieldTutorial::onEndDrag(platform::PointerEvent&) {
    isDragging = false;
}

bool TavoroFieldTutorial::drawCell(int x, int y, bool forceCorrect) {
    // Refused before lastXY changes, so the cells a drag still runs over after a wrong mark do not
    // move the start of the wave.
    if (drawWaiting && !forceCorrect) return false;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    lastXY = {x, y};
    Cell* cell = cells.get(y, x, nullptr);
    // A mark is final for painting. This is what lets dragToCell go over the same cells again and
    // again without repeating sounds or judgements.
    if (!cell || cell->state() != CS::None) return false;

    const CS correct = getCorrectCell(x, y);
    // With the pen at Yes, a mark is wrong exactly where the answer is empty. The centre of the 3
    // x 3 puzzle is such a cell: its correct value is Cross.
    const bool wrong = correct != currentPen;
    if (!wrong) {
        Tavoro::DoFeelVibration();
        platform::Audio::play(world(), correct == CS::Cross ? platform::SoundEffect::Cross : platform::SoundEffect::Fill);
        if (fingerObject) fingerObject->setActive(false);
        if (fingerObject2) fingerObject2->setActive(false);
    } else {
        // A wrong mark blocks painting for half a second; a practice board has no lives.
        drawWaiting = true;
        invoke(&TavoroFieldTutorial::ResetDrawWaiting, 0.5);
        isDragging = false;
        cell->showError();
        Tavoro::DoErrorVibration();
        platform::Audio::play(world(), platform::SoundEffect::Wrong);
    }
    // The cell takes its correct mark even after a mistake, so a wrong fill turns into a cross. It
    // has to be set before checkDone, which reads the marks from the cells.
    cell->setState(correct);
    checkDone(wrong);

    // The size test keeps cells(1, 0) to cells(1, 2) inside the grid. Row 1 is the top row only on
    // a board of two rows.
    if (fingerObject2 && !isSolved && width > 2 && height > 1) {
        bool topRowDone = true;
        for (int c = 0; c < 3; ++c)
            topRowDone = topRowDone && cells(1, c) && cells(1, c)->state() == CS::Yes;
        if (topRowDone) {
            // The clues of column 1 and row 0 blink because they cross at the cell showFinger2
            // will point to.
            if (size_t(1) < vRowCounters.size() && vRowCounters[1]) vRowCounters[1]->SetEnableBlink(true);
            if (!hRowCounters.empty() && hRowCounters[0]) hRowCounters[0]->SetEnableBlink(true);
            invoke(&TavoroFieldTutorial::showFinger2, 2.0);
        }
    }
    return true;
}

void TavoroFieldTutorial::ResetDrawWaiting() {
    drawWaiting = false;
}
