/*
 * Holds one puzzle's grid with its names and pictures, makes blank twins of an answer, and can
 * turn the grid upside down once.
 */
#include "board/TavoroLevel.h"

#include <utility>

TavoroLevel::TavoroLevel(int stageNo_, std::string name_, std::string name_jp_, std::string name_en_,
                         Grid<int> field_, std::string imageName_, PicturePtr sprite_, PicturePtr spriteBG_)
    : stageNo(stageNo_), field(std::move(field_)), name(std::move(name_)), sprite(std::move(sprite_)),
      spriteBG(std::move(spriteBG_)), imageName(std::move(imageName_)), name_jp(std::move(name_jp_)),
      name_en(std::move(name_en_)) {}

Grid<int> TavoroLevel::CreateEmptyField() const {
    return Grid<int>(field.rows(), field.cols(), 0);
}

Grid<int> TavoroLevel::CloneField() const {
    return field;
}

// The twin keeps the answer's size, names and pictures but starts with every cell at 0.
TavoroLevel TavoroLevel::CreateFromAnswer(const TavoroLevel& answer) {
    return TavoroLevel(answer.stageNo, answer.name, answer.name_jp, answer.name_en, answer.CreateEmptyField(),
                       answer.imageName, answer.sprite, answer.spriteBG);
}

void TavoroLevel::reverseY() {
    // A repeated call changes nothing, so it cannot undo the flip.
    if (fliped) return;
    fliped = true;
    // Rows are read from a copy because writing in place would overwrite them: of five rows, row 4
    // needs the old row 0.
    const Grid<int> copy = field;
    const int h = Height();
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < Width(); ++j)
            field(i, j) = copy(h - 1 - i, j);
}
