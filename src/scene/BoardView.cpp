/*
 * Assembles the playing screen in code and opens levels on it. Small builders describe how a
 * number, a clue strip and a cell are put together; they are kept as templates in a component on
 * the view, and the board receives pointers to them. The main builder creates the fixed parts from
 * top bar to banner, wires them into the board while it is still inactive, then wakes it and
 * attaches it to the game controller. Opening a level first makes sure that view exists, loads the
 * catalogue if the controller holds none, and only then hands the chosen level to the board.
 */
#include "scene/BoardView.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"

#include "board/BoardCursor.h"
#include "platform/render/ArtKit.h"
#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/RowNumberCounter.h"
#include "board/TavoroField.h"
#include "game/Heart.h"
#include "game/TavoroGame.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "scene/FlowWidgets.h"
#include "scene/LabelStack.h"
#include "ui/FadeIn.h"
#include "ui/FadeInText.h"
#include "ui/LanguageDictionary.h"
#include "ui/OptionTextSize.h"
#include "ui/PaletteImage.h"

#include <cstdio>
#include <memory>

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Template;
using platform::Text;
using platform::Vec2;

namespace scene {

namespace {

// --- The lesson's instruction (from the top of the canvas) ---
constexpr float kLessonTextTop = -225;
// Both boxes hang from the same top edge, so only the lower edge moves: normal text spans 225 to
// 375 below the top of the canvas, large text 225 to 455.
constexpr Vec2 kLessonTextBox{680, 150}, kLessonTextLargeBox{680, 230};

// Images ignore taps unless hit is set. Overlays rely on this: one that took taps would hide the
// cell or button beneath it from the ray cast.
Image& addImage(GameObject& o, Color c, std::shared_ptr<const platform::Picture> pic = nullptr,
                bool hit = false) {
    auto& img = o.addComponent<Image>(c);
    img.setPicture(std::move(pic));
    img.setRaycastTarget(hit);
    return img;
}

// The anchor is a single point, so size is the real size and pos is the distance from that point
// to the pivot. The banner, with anchor and pivot both at {0.5, 0} and pos {0, 0}, therefore rests
// with its bottom edge on the bottom of the canvas.
void place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto& rt = o.rect();
    rt.setAnchors(anchor);
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
}

// A full-size overlay of a cell or strip.
GameObject& overlay(platform::World& world, GameObject& parent, const char* name) {
    GameObject& o = child(world, parent, name);
    o.rect().stretch();
    return o;
}

// The templates live as long as the view: the board keeps pointers to them.
class BoardTemplates : public platform::Component {
  public:
    // The strip templates also hold the address of number, so these members must stay where they
    // are once filled.
    Template cell, rowStrip, columnStrip, number;
};

// Nothing is built here. The function inside the template does the work on an object handed to it
// as root, so it may not rely on locals of this call.
Template makeNumberTemplate() {
    return {"Number", [](GameObject& root) {
                root.rect().sizeDelta = {40, 40};
                auto& text = root.addComponent<Text>("0", 32);
                text.setColor(kInk);
                text.setAlignment(platform::TextAlign::MiddleCenter);
                // Once confirmed, a slash over the number in its grey: seen without colour too.
                GameObject& strike = overlay(root.world(), root, "Strike");
                addImage(strike, kInkSoft, picture(root.world(), "ui/strike", kInkSoft));
                strike.setActive(false);
                root.addComponent<FadeInText>().strike = &strike;
            }};
}

// One builder serves both directions; only the anchor, the padding and the place of the check mark
// depend on the axis. The number template is captured by pointer, so it has to outlive every strip
// made from this one.
Template makeStripTemplate(const char* name, LabelStack::Axis axis, const Template* number) {
    return {name, [axis, number](GameObject& root) {
                platform::World& world = root.world();
                root.setActive(false); // wired before it wakes
                // Row strips hang off the board's bottom-left corner, column strips off its top-left.
                root.rect().setAnchors(axis == LabelStack::Axis::Horizontal ? Vec2{0, 0} : Vec2{0, 1});
                // Children draw in the order they are created: the highlight, blink and error
                // layers come first so that they stay behind the numbers, and the check mark comes
                // last so that it lies on top.
                GameObject& highlight = overlay(world, root, "Highlight");
                addImage(highlight, kSky.withAlpha(0));
                auto& fade = highlight.addComponent<FadeIn>();
                GameObject& blinkObj = overlay(world, root, "Blink");
                addImage(blinkObj, kTeal.withAlpha(0.25f));
                blinkObj.addComponent<PaletteImage>().role = &StatePalette::lessonLine;
                blinkObj.setActive(false);
                // red under the numbers while a wrong mark that broke this clue flashes
                GameObject& error = overlay(world, root, "Error");
                auto& errorImage = addImage(error, kCoral.withAlpha(0.2f), picture(world, "ui/tag", Color::white()));
                errorImage.setSlice(platform::ArtKit::slice("ui/tag")); // a rounded pill, corners kept
                error.setActive(false);
                GameObject& numbers = overlay(world, root, "Numbers");
                auto& stack = numbers.addComponent<LabelStack>();
                stack.axis = axis;
                if (axis == LabelStack::Axis::Vertical) stack.padding = 18; // clear of the board's frame
                GameObject& check = child(world, root, "Check");
                addImage(check, kTeal, picture(world, "ui/check", kTeal));
                check.addComponent<PaletteImage>().role = &StatePalette::lineDone;
                // The row's mark is centred on the strip's left edge, so its 32 units reach from
                // -16 to 16 and the stack must keep 16 free. The column's mark is centred 20 above
                // the top edge and covers 4 to 36 above it, so it needs no room inside the strip.
                if (axis == LabelStack::Axis::Horizontal) {
                    place(check, {0, 0.5f}, {0, 0}, {32, 32}); // on the strip's far end, inside the canvas
                    stack.farEndMark = &check;
                    stack.markRoom = 16; // its half that lies on the strip
                } else
                    place(check, {0.5f, 1}, {0, 20}, {32, 32});

                auto& counter = root.addComponent<RowNumberCounter>();
                counter.container = &numbers;
                counter.numberTemplate = number;
                counter.checkObject = &check;
                counter.blinkObject = &blinkObj;
                counter.fadeIn = &fade;
                counter.errorImage = &errorImage;
                root.setActive(true);
            }};
}

// The pictures are looked up once here and captured by value as shared pointers. Every cell then
// shares them without another lookup, and they stay alive as long as the template does.
Template makeCellTemplate(platform::World& world) {
    auto plain = picture(world, kCellPlain, Color::white());
    auto yes = picture(world, kCellYes, kInk);
    auto cross = picture(world, kCellCross, kInkSoft);
    auto error = picture(world, kCellError, Color::white());
    auto flash = picture(world, kCellFlash, Color::white());
    auto hint = picture(world, kCellHintFlash, Color::white()); // a white glow the palette colours
    auto tl = picture(world, kCornerTL, Color::white());
    auto tr = picture(world, kCornerTR, Color::white());
    auto bl = picture(world, kCornerBL, Color::white());
    auto br = picture(world, kCornerBR, Color::white());
    return {"Cell", [=](GameObject& root) {
                platform::World& w = root.world();
                root.setActive(false);          // wired before it wakes
                root.rect().setAnchors({0, 0}); // cells are placed from the board's bottom-left corner
                addImage(root, kCard, plain, /*hit=*/true); // the ray cast finds the cell here
                // The overlays are created from back to front, so a hint flash covers everything
                // below it and an error tint covers the pen mark, the cross and the answer.
                GameObject& waku = overlay(w, root, "Waku");
                auto& wakuImage = addImage(waku, Color::white());
                GameObject& painted = overlay(w, root, "Painted");
                // The mark starts both inactive and fully transparent, as does the cross below.
                // Activating the object is not enough to show it; its alpha has to be raised too.
                addImage(painted, Color::white().withAlpha(0), yes);
                painted.setActive(false);
                GameObject& batsu = overlay(w, root, "Batsu");
                addImage(batsu, Color::white().withAlpha(0), cross);
                batsu.setActive(false);
                // Unlike the marks, this layer and the two blink layers stay active from the
                // start. They are unseen only because their alpha is 0, and each carries a FadeIn.
                GameObject& ans = overlay(w, root, "Ans");
                addImage(ans, Color::white().withAlpha(0), plain);
                auto& ansFade = ans.addComponent<FadeIn>();
                GameObject& err = overlay(w, root, "Error");
                addImage(err, Color(0.8f, 0, 0, 0.2f), error);
                err.setActive(false);
                GameObject& blink = overlay(w, root, "Blink");
                addImage(blink, Color::white().withAlpha(0), flash);
                auto& blinkFade = blink.addComponent<FadeIn>();
                GameObject& blinkHint = overlay(w, root, "BlinkHint");
                addImage(blinkHint, Color::white().withAlpha(0), hint);
                auto& hintFade = blinkHint.addComponent<FadeIn>();

                // The cell gets direct pointers to its layers, so a layer that is added or
                // replaced above must also be wired here before the root is activated.
                auto& cell = root.addComponent<Cell>();
                cell.isPainted = &painted;
                cell.isBatsu = &batsu;
                cell.objError = &err;
                cell.waku = &wakuImage;
                cell.ans = &ansFade;
                cell.blink = &blinkFade;
                cell.blink_hint = &hintFade;
                cell.maskSpriteTL = tl;
                cell.maskSpriteTR = tr;
                cell.maskSpriteBL = bl;
                cell.maskSpriteBR = br;
                root.setActive(true);
            }};
}

GameObject& makeHeart(platform::World& world, GameObject& parent, int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Heart%d", i);
    GameObject& h = child(world, parent, name);
    // Indexes 0, 1 and 2 land at x = -70, 0 and 70. At 60 wide that leaves gaps of 10, and the row
    // spans 200 of its 220 wide parent. More hearts would need a new offset and a wider parent.
    place(h, {0.5f, 0.5f}, {float(i - 1) * 70, 0}, {60, 60});
    h.setActive(false);
    // A lost life leaves its outline.
    GameObject& empty = overlay(world, h, "Empty");
    addImage(empty, Color::white(), picture(world, "ui/heart_empty", kLine));
    GameObject& icon = overlay(world, h, "Icon");
    addImage(icon, Color::white(), picture(world, "ui/heart", kCoral));
    icon.addComponent<FadeIn>();
    h.addComponent<Heart>();
    h.setActive(true);
    return h;
}

// The button and its icon image are returned through the two reference parameters. Only the round
// background takes taps; the icon on top lets them through to it.
GameObject& makeSwitchButton(platform::World& world, GameObject& parent, const char* name, float x,
                             const char* iconPath, Color iconColour, platform::Button*& button,
                             Image*& icon) {
    GameObject& b = child(world, parent, name);
    place(b, {0.5f, 0.5f}, {x, 0}, {84, 84});
    addImage(b, Color::white(), picture(world, "ui/switch_circle", Color::white()), /*hit=*/true);
    button = &b.addComponent<platform::Button>();
    GameObject& i = child(world, b, "Icon");
    place(i, {0.5f, 0.5f}, {0, 0}, {56, 56});
    icon = &addImage(i, Color::white(), picture(world, iconPath, iconColour));
    return b;
}

} // namespace

// Numbers are padded to two digits here but not in the 5 x 5 set below: index 3 gives
// "ui/tiles/tile_03" here and "ui/tiles5/tile_3" there. The two forms cannot be swapped.
std::string tilePath(int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "ui/tiles/tile_%02d", index);
    return buf;
}

std::string tile5Path(int index) {
    return "ui/tiles5/tile_" + std::to_string(index);
}

TavoroField* buildBoardView(platform::World& world) {
    // An existing view counts only when the board component is found at its full path; anything
    // less falls through to a complete build. Renaming "Game", "PlayArea" or "Field" below means
    // changing this lookup too.
    if (GameObject* existing = world.find("Game"))
        if (GameObject* f = existing->find("PlayArea/Field"))
            if (auto* field = f->getComponent<TavoroField>()) return field;

    GameObject& view = world.createObject("Game");
    view.rect().stretch();
    addImage(view, kPaper);
    // The templates sit in a component of the view, not in locals, because the board uses them
    // after this function has returned.
    auto& templates = view.addComponent<BoardTemplates>();
    templates.number = makeNumberTemplate();
    templates.rowStrip = makeStripTemplate("RowStrip", LabelStack::Axis::Horizontal, &templates.number);
    templates.columnStrip = makeStripTemplate("ColumnStrip", LabelStack::Axis::Vertical, &templates.number);
    templates.cell = makeCellTemplate(world);

    // --- Top bar: title, lives, coins, settings ---
    GameObject& title = child(world, view, "LevelName");
    place(title, {0.5f, 1}, {0, -90}, {460, 80});
    auto& titleText = title.addComponent<Text>("", 48);
    titleText.setColor(kInk);
    GameObject& hearts = child(world, view, "Hearts");
    place(hearts, {0.5f, 1}, {0, -170}, {220, 64});
    std::vector<Heart*> heartList;
    // Added from left to right, so a heart's place in the list matches its place on screen.
    for (int i = 0; i < 3; ++i)
        heartList.push_back(makeHeart(world, hearts, i).getComponent<Heart>());
    GameObject& settings = child(world, view, "SettingButton");
    place(settings, {1, 1}, {-70, -90}, {84, 84});
    addImage(settings, Color::white(), picture(world, "ui/button_round", Color::white()), true);
    flow::icon(world, settings, "ui/icon_gear", kInk, {50, 50}, {0, 2});
    settings.addComponent<platform::Button>();
    GameObject& coins = child(world, view, "CoinCounter");
    place(coins, {0, 1}, {120, -90}, {190, 64});
    flow::pictured(world, addImage(coins, Color::white()), "ui/panel");
    GameObject& coinIcon = child(world, coins, "Icon");
    place(coinIcon, {0, 0.5f}, {32, 0}, {48, 48});
    addImage(coinIcon, Color::white(), picture(world, "ui/coin", kGold));
    GameObject& coinLabel = child(world, coins, "Label");
    place(coinLabel, {0.5f, 0.5f}, {24, 0}, {120, 56});
    coinLabel.addComponent<Text>("0", 36).setColor(kInk);

    // --- Play area and board ---
    GameObject& playArea = child(world, view, "PlayArea");
    place(playArea, {0.5f, 0.5f}, {0, -20}, {kPlayAreaWidth, kPlayAreaHeight});
    GameObject& fieldObj = child(world, playArea, "Field");
    // With its lower left corner at x = 112, the 600 wide board ends at 712, which leaves 8 of the
    // play area's 720 on the right. Above it, 170 of the 770 height remain for the column clues.
    place(fieldObj, {0, 0}, {kBoardLeft, 0}, {kBoardSize, kBoardSize}, {0, 0});
    fieldObj.setActive(false); // wired before it wakes
    // The shadow moves with the board, behind its cells; at x = 35 it is centred on a
    // 10 x 10 grid and falls a little below it.
    GameObject& shadow = child(world, fieldObj, "Shadow");
    // The anchor works out to the point (265, 280) of the 600 square, a little left of and below
    // its centre at (300, 300). Given as a fraction, it follows if the board's rectangle changes
    // size.
    place(shadow, {(kBoardSize * 0.5f - 35) / kBoardSize, (kBoardSize * 0.5f - 20) / kBoardSize}, {0, 0},
          {kBoardSize + 60, kBoardSize + 60});
    addImage(shadow, Color::black().withAlpha(0.12f), picture(world, "ui/board_shadow", Color::black()));

    // --- Tutorial overlay and regular decorations ---
    GameObject& tutorialRoot = child(world, view, "TutorialRoot");
    tutorialRoot.rect().stretch();
    GameObject& tutorialTextObj = child(world, tutorialRoot, "TutorialText");
    // below the menu button and the hearts, above the lowered lesson board's clues; tall
    // enough for the English instructions' three lines. Its top edge stays put: large
    // text takes more room downwards, where the lesson board leaves it.
    place(tutorialTextObj, {0.5f, 1}, {0, kLessonTextTop}, kLessonTextBox, {0.5f, 1});
    auto& tutorialText = tutorialTextObj.addComponent<Text>("", 50);
    tutorialText.setColor(kInk);
    auto& lessonSize = tutorialTextObj.addComponent<OptionTextSize>();
    // The language is read once, while the view is built. In Japanese the large size and its
    // minimum are both 42, so large text has no room to shrink; English may go from 56 down to 44.
    const bool ja = LanguageDictionary::IsJapanese();
    lessonSize.normalSize = ja ? 35 : 50; // the board sets these as it starts; English fits by best fit
    lessonSize.largeSize = ja ? 42 : 56;
    lessonSize.largeMinSize = ja ? 42 : 44;
    lessonSize.normalBox = kLessonTextBox;
    lessonSize.largeBox = kLessonTextLargeBox;
    tutorialRoot.setActive(false);
    GameObject& notTutorialRoot = child(world, view, "NotTutorialRoot");
    notTutorialRoot.rect().stretch();

    // --- Pen/cross switch ---
    GameObject& switchObj = child(world, view, "PenClose");
    place(switchObj, {0.5f, 0}, {0, 190}, {300, 96});
    // The track takes taps as well, so one that lands between the two buttons does not reach what
    // lies behind the switch.
    addImage(switchObj, kLine, picture(world, "ui/switch_track", kLine), /*hit=*/true);
    GameObject& circle = child(world, switchObj, "BackCircle");
    // The circle starts at the pen button's x of 91.9, so the switch first shows the pen as
    // chosen. It is created before the buttons so that their icons are drawn over it.
    place(circle, {0.5f, 0.5f}, {91.9f, 0}, {92, 92});
    addImage(circle, kTeal, picture(world, "ui/switch_circle", kTeal));
    platform::Button *batsuButton = nullptr, *penButton = nullptr;
    Image *batsuIcon = nullptr, *penIcon = nullptr;
    makeSwitchButton(world, switchObj, "BatsuButton", -79.74f, "ui/icon_cross", kInk, batsuButton, batsuIcon);
    makeSwitchButton(world, switchObj, "PenButton", 91.9f, "ui/icon_pen", kInk, penButton, penIcon);
    auto& penClose = switchObj.addComponent<PenClose>();
    penClose.batsuButton = batsuButton;
    penClose.penButton = penButton;
    penClose.batsuSpite = batsuIcon;
    penClose.penSprite = penIcon;
    penClose.BackCircle = &circle;

    // --- Banner area ---
    GameObject& banner = child(world, view, "Banner");
    place(banner, {0.5f, 0}, {0, 0}, {750, 100}, {0.5f, 0});
    flow::pictured(world, addImage(banner, Color::white()), "ui/banner");

    // --- The board ---
    auto& field = fieldObj.addComponent<TavoroField>();
    field.gameTransfrom = &playArea;
    field.penClose = &penClose;
    // The position in each list equals the number in the picture's name, 0 to 14 here and 0 to 8
    // below, so the loading order must be kept.
    for (int i = 0; i < 15; ++i)
        field.tiles.push_back(picture(world, tilePath(i), kLine));
    for (int i = 0; i < 9; ++i)
        field.tiles2.push_back(picture(world, tile5Path(i), kLine));
    field.cellTemplate = &templates.cell;
    field.rowTemplate = &templates.rowStrip;
    field.columnTemplate = &templates.columnStrip;
    field.levelNameText = &titleText;
    field.settingButton = &settings;
    field.coinCounter = &coins;
    field.shadow = &shadow;
    field.bannerObject = &banner;
    field.tutorialRoot = &tutorialRoot;
    field.notTutorialRoot = &notTutorialRoot;
    field.tutorialText = &tutorialText;
    // The board and the switch point at each other. This half has to wait until the board
    // component exists.
    penClose.field = &field;

    // --- Keyboard cursor and line guides ---
    auto& cursor = fieldObj.addComponent<BoardCursor>();
    cursor.field = &field;
    cursor.cursorColor = kFocus;
    // The guides get no size or position here, so they have to be laid out before they are shown.
    GameObject& rowGuide = child(world, fieldObj, "RowGuide");
    addImage(rowGuide, kGuide);
    rowGuide.setActive(false);
    GameObject& columnGuide = child(world, fieldObj, "ColumnGuide");
    addImage(columnGuide, kGuide);
    columnGuide.setActive(false);
    GameObject& span = child(world, fieldObj, "DragSpan");
    // Anchored at the board's lower left corner like the cells, so a cell's position can be used
    // for the label directly.
    place(span, {0, 0}, {0, 0}, {60, 60});
    addImage(span, kFocus, picture(world, "ui/switch_circle", Color::white()));
    GameObject& spanNumber = overlay(world, span, "Number");
    auto& spanText = spanNumber.addComponent<Text>("", 30);
    spanText.setColor(Color::white());
    spanText.setAlignment(platform::TextAlign::MiddleCenter);
    span.setActive(false);
    cursor.rowGuide = &rowGuide;
    cursor.columnGuide = &columnGuide;
    cursor.spanLabel = &span;
    cursor.spanText = &spanText;
    // Board and cursor wake here. Whatever they read on waking has to be set above this line.
    fieldObj.setActive(true);

    // --- The controller ---
    TavoroGame* game = TavoroGame::instance;
    // A controller that already exists is reused and pointed at this board and these hearts; a
    // second one is never added beside it.
    if (!game) game = &world.createObject("TavoroGame").addComponent<TavoroGame>();
    game->field = &field;
    game->heartList = heartList;
    return &field;
}

bool openLevel(platform::World& world, int n, std::string* error, const TavoroProgressData* progress) {
    // Reports a failure to both the caller, when a string was given, and the log, and returns
    // false so that it can be used directly in a return statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        world.log().error(why);
        return false;
    };
    // The view comes first because building it also creates the controller when there is none, and
    // the catalogue is loaded through that controller.
    TavoroField* field = buildBoardView(world);
    TavoroGame* game = TavoroGame::instance;
    if (!field || !game) return fail("the board view could not be built");

    if (game->levels.empty()) {
        std::vector<TavoroLevel> levels = game->loadCsv("levels");
        // The reason is passed on without going through fail, so nothing is logged at this point.
        // The controller's list stays empty, so the next call tries to load again.
        if (game->catalogueError()) {
            if (error) *error = game->catalogueError()->message;
            return false;
        }
        // As the level menu lists them: flipped once, with their picture.
        for (TavoroLevel& level : levels) {
            // Flipping a second time would turn the level back, so this belongs inside the check
            // for an empty list and must not run on every opening.
            level.reverseY();
            level.sprite = TavoroGame::loadLevelPicture(level.name);
            level.spriteBG = level.sprite;
        }
        game->levels = std::move(levels);
    }
    const TavoroLevel* found = nullptr;
    // The search runs to the end, so if two levels share a number the later one is opened.
    for (const TavoroLevel& level : game->levels)
        if (level.stageNo == n) found = &level;
    if (!found) return fail("levels: there is no level " + std::to_string(n));

    if (progress) {
        // Works on a copy, so the caller's record is untouched. The number is set to match the map
        // key: progress taken from level 3 and opened as 12 is stored as level 12. Nothing is
        // written to disk here, and without a given record any stored progress stays as it is.
        TavoroProgressData stored = *progress;
        stored.level_no = n;
        TavoroSaveManager::SaveData().progress_data[n] = std::move(stored);
    }
    // This pointer leads into the controller's level list, so the list must not be refilled or
    // resized while a level is open. It and the life count are set before the board loads, so the
    // board finds them ready.
    game->currentLevel = found;
    game->heartCount = 0;
    field->LoadLevel(*found, false, false);
    return true;
}

} // namespace scene
