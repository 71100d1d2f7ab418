// The board's line checking: which clue numbers the marks make certain, completed
// lines with their flash and wave, and the solve.
#include "board/Cell.h"
#include "platform/audio/Audio.h"
#include "board/RowNumberCounter.h"
#include "board/TavoroField.h"
#include "board/WrongMarkRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

using CS = Tavoro::CellStatus;

// The answer is addressed row first, so the pair is swapped: x = 3, y = 1 asks about row 1, column
// 3. The result is never None, so an empty square of the picture counts as a required cross.
CS TavoroField::getCorrectCell(int x, int y) const {
    return answer.isFilled(y, x) ? CS::Yes : CS::Cross;
}

void TavoroField::checkDone(bool isErrored) {
    if (isSolved || !hasLevel()) return;
    // One snapshot serves the whole pass, so both loops and the filled test judge the same board.
    const Grid<CS> m = marks();
    const bool filled = allFilled(answer.field, m);
    for (int r = 0; r < height && size_t(r) < hRowCounters.size(); ++r) {
        // A strip that has finished is skipped, which keeps its sound and wave from playing again
        // on later marks.
        RowNumberCounter* strip = hRowCounters[size_t(r)];
        if (strip && !strip->hasDone) checkOneLine(*strip, rowOf(m, r), LineKind::Row);
    }
    for (int c = 0; c < width && size_t(c) < vRowCounters.size(); ++c) {
        RowNumberCounter* strip = vRowCounters[size_t(c)];
        if (strip && !strip->hasDone) checkOneLine(*strip, columnOf(m, c), LineKind::Column);
    }
    if (level.stageNo == 1) checkTutorialDone();
    if (filled) {
        // Set before the delayed call as well: marks made during those two seconds return at the
        // top and cannot schedule the clear twice.
        isSolved = true;
        // A wrong last mark lets its red flash play before the clear.
        if (isErrored)
            invoke(&TavoroField::solved, 2.0);
        else
            solved();
    }
}

void TavoroField::showWhyWrong(int x, int y, CS mark) {
    RowNumberCounter* row = size_t(y) < hRowCounters.size() ? hRowCounters[size_t(y)] : nullptr;
    RowNumberCounter* column = size_t(x) < vRowCounters.size() ? vRowCounters[size_t(x)] : nullptr;
    if (!row || !column) return;
    const Grid<CS> m = marks(); // as before the mark: the cell is still empty
    const WrongMarkLine line = wrongMarkLine(rowOf(m, y), row->theValue, x, columnOf(m, x), column->theValue, y, mark);
    // Each strip stays quiet only when the other alone explains the mistake; for any other result
    // both flash.
    if (line != WrongMarkLine::Column) row->showError();
    if (line != WrongMarkLine::Row) column->showError();
}

void TavoroField::checkOneLine(RowNumberCounter& strip, const std::vector<CS>& line, LineKind kind) {
    const LineResult result = ::checkLine(line, strip.theValue, kind);
    for (size_t k = 0; k < result.confirmed.size(); ++k)
        if (result.confirmed[k]) strip.doKakutei(int(k));
    // Numbers that are already certain have been marked by now, even on an unfinished line.
    if (!result.complete) return;

    strip.hasDone = true;
    // A line without runs completes silently.
    if (!result.runs.empty()) {
        Tavoro::DoSuccessVibration();
        if (!isInitializing) platform::Audio::play(world(), platform::SoundEffect::LineDone);
    }
    for (int k = 0; k < strip.valueCount(); ++k)
        strip.doKakutei(k);

    const bool levelOne = level.stageNo == 1;
    const bool row = kind == LineKind::Row;
    if (row) {
        if (levelOne) strip.setCheckActive(true);
        strip.kakuteiAll();
    } else {
        strip.kakuteiAll();
        if (levelOne) {
            strip.setCheckActive(true);
            return; // the guided board's columns show their check mark without a wave
        }
    }
    // The wave starts at the last attempted cell, not at the strip: a row uses lastXY.y as its row
    // and lastXY.x as its origin, a column the reverse. Negative coordinates mean there is no such
    // cell, so no wave.
    if (lastXY.x < 0 || lastXY.y < 0) return;
    if (row) {
        for (const WaveStep& s : blinkWave(lastXY.x, width, blinkSpeed))
            if (Cell* cell = cells.get(lastXY.y, s.index, nullptr)) cell->Blink(s.delay);
    } else {
        for (const WaveStep& s : blinkWave(lastXY.y, height, blinkSpeed))
            if (Cell* cell = cells.get(s.index, lastXY.x, nullptr)) cell->Blink(s.delay);
    }
}
