// One puzzle: its number, picture name and titles, the answer grid (1 = filled,
// any other value = empty, indexed [row, column]) and its pictures. The catalogue
// lists rows top first; once reverseY has run, row 0 is the bottom picture row.
#pragma once

#include "board/Grid.h"
#include "platform/resources/Picture.h"

#include <memory>
#include <string>

class TavoroLevel {
  public:
    using PicturePtr = std::shared_ptr<const platform::Picture>;

    TavoroLevel() = default;
    TavoroLevel(int stageNo, std::string name, std::string name_jp, std::string name_en, Grid<int> field,
                std::string imageName, PicturePtr sprite = nullptr, PicturePtr spriteBG = nullptr);

    int Width() const { return field.cols(); }  // columns
    int Height() const { return field.rows(); } // rows

    Grid<int> CreateEmptyField() const; // same size, all 0
    Grid<int> CloneField() const;       // a copy of the answer
    // The answer's number, names and pictures with an empty grid of its size.
    static TavoroLevel CreateFromAnswer(const TavoroLevel& answer);

    // Turns the grid upside down so that row 0 is the bottom row; only ever once.
    void reverseY();
    bool isFlipped() const { return fliped; }
    // True when the answer fills [row, column] (out of the grid counts as empty).
    bool isFilled(int row, int col) const { return field.get(row, col, 0) == 1; }

    int stageNo = 0;
    Grid<int> field;
    std::string name;
    PicturePtr sprite;
    PicturePtr spriteBG;
    std::string imageName;
    std::string name_jp;
    std::string name_en;

  private:
    bool fliped = false;
};
