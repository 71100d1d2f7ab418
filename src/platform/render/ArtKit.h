// The game's own pictures, drawn procedurally as smooth shapes: cell marks, frame
// tiles, corner shapes, icons, buttons, panels, the museum and the visitor figure.
// The build writes them into the assets folder under "ui/" (tools/artkit); every
// picture is made at `scale` pixels per design unit (2 by default, crisp at 1x and 2x).
#pragma once

#include "platform/engine/Math.h"
#include "platform/resources/Picture.h"

#include <string>
#include <vector>

namespace platform {

// One calm palette for the whole game.
namespace palette {
inline constexpr Color paper = Color::hex(0xF5F0E6);      // screen background
inline constexpr Color card = Color::hex(0xFFFDF8);       // board cells, panels
inline constexpr Color ink = Color::hex(0x2F3B52);        // filled marks, text
inline constexpr Color inkSoft = Color::hex(0x8A97A8);    // crosses, secondary text
inline constexpr Color line = Color::hex(0xC9D1DA);       // thin grid lines
inline constexpr Color lineBold = Color::hex(0x5E6E84);   // every fifth line, the border
inline constexpr Color teal = Color::hex(0x3E9E98);       // main accent, buttons
inline constexpr Color tealDark = Color::hex(0x2C7C77);
inline constexpr Color coral = Color::hex(0xE0675A);      // errors, hearts
inline constexpr Color gold = Color::hex(0xF0B540);       // coins
inline constexpr Color goldDark = Color::hex(0xC98A1E);
inline constexpr Color sky = Color::hex(0xDDEBF0);        // highlights
inline constexpr Color wall = Color::hex(0xE9DCC6);       // museum walls
inline constexpr Color wood = Color::hex(0xA0714B);       // frames, floor
} // namespace palette

struct ArtPicture {
    std::string path;   // resource path, e.g. "ui/cell_yes" (written as ui/cell_yes.png)
    Picture picture;
};

class ArtKit {
  public:
    explicit ArtKit(float scale = 2) : scale_(scale) {}

    std::vector<ArtPicture> all() const;            // every picture below
    // One picture by resource path; empty when the kit has no such picture.
    Picture make(const std::string& path) const;
    static std::vector<std::string> paths();        // every resource path the kit makes
    // The border, in design units, that a stretchable picture keeps at any size when
    // drawn in nine pieces (Image::setSlice); 0 for pictures shown at their own shape.
    static float slice(const std::string& path);

    // --- Board ---
    Picture cellYes() const;                        // the filled mark
    Picture cellCross() const;                      // the cross mark
    Picture cellError() const;                      // white square, tinted red by the cell
    Picture cellFlash() const;                      // soft white glow of a completed line
    Picture cellHintFlash() const;                  // glow of a hint (white, tinted by the cell)
    Picture cellPlain() const;                      // a plain white square
    Picture tile10(int index) const;                // frame tiles of 10 x 10 boards, 0..14
    Picture tile5(int index) const;                 // frame tiles of 5 x 5 boards, 0..8
    Picture practiceTile(int index) const;          // the single-line practice board's ends and middle, 15..17
    Picture corner(int which) const;                // 0 TL, 1 TR, 2 BL, 3 BR: a square with one round corner

    // --- Icons ---
    Picture heart(bool full) const;
    Picture coin() const;
    Picture penIcon() const;
    Picture crossIcon() const;
    Picture switchCircle() const;                   // the circle sliding behind the active tool
    Picture switchTrack() const;                    // the pill the two tools sit on
    Picture lock() const;
    Picture check() const;
    Picture hintBulb() const;
    // White icons, tinted by their image colour: ink on white buttons, white on coloured ones.
    Picture gearIcon() const;                       // settings
    Picture menuIcon() const;                       // the level list: a grid of tiles
    Picture restartIcon() const;                    // a circling arrow
    Picture homeIcon() const;
    Picture backIcon() const;                       // an arrow to the left
    Picture closeIcon() const;
    Picture nextIcon() const;                       // an arrow to the right
    Picture videoIcon() const;                      // a screen with a play mark: "watch a video"
    Picture playIcon() const;
    Picture hand() const;                           // the lesson's pointing hand, fingertip up
    Picture badge() const;                          // a round coral badge with "!"
    Picture strike() const;                         // white slash over a confirmed clue number (40 x 40)

    // --- Buttons and panels ---
    Picture button(float w, float h) const;         // rounded, white (tinted by the image)
    Picture roundButton() const;
    Picture panel(float w, float h) const;          // rounded card with a soft shadow
    Picture shadowPanel(float w, float h) const;    // the soft shadow under the board
    Picture card() const;                           // a pop-up's card: rounded, with a deeper shadow
    Picture tag() const;                            // a small flat rounded tag (tinted): marks and labels
    Picture keycap() const;                         // a key of a keyboard (sliced): the lesson's key names
    Picture highlight() const;                      // the lesson's highlight bar: a soft wash, a rim (white, tinted)
    Picture toggleTrack() const;                    // an on/off switch's pill (tinted on / off)
    Picture toggleKnob() const;                     // its round knob
    Picture segmentThumb() const;                   // a two-choice control's sliding pill (tinted by its state)
    Picture sliderTrack() const;                    // a slider's thin pill (the fill is a tinted copy)
    Picture sliderHandle() const;                   // its round handle
    Picture banner() const;                         // the strip the banner advertisement shows in
    Picture practiceBoard(int rows) const;          // a practice card's small board, 1..3 rows

    // --- Museum ---
    Picture museumWall() const;
    Picture museumFloor() const;
    Picture museumFrame() const;                    // a frame around an artwork, open in the middle
    Picture museumEmptyFrame() const;               // an empty slot on the wall
    Picture visitor(const std::string& state, int frame) const; // "walk_r", "walk_l", "jump", "stand", "stand2"
    static int visitorFrames(const std::string& state);

  private:
    float scale_;
};

} // namespace platform
