#include "scene/TutorialView.h"

#include "board/BoardCursor.h"
#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/FlowWidgets.h"
#include "scene/Palette.h"
#include "tutorial/LessonKeyCap.h"
#include "tutorial/TutorialPointer.h"
#include "tutorial/TutorialSteps.h"
#include "ui/LanguageDictionary.h"
#include "ui/PaletteImage.h"
#include "ui/SetTextFromDictionary.h"

namespace scene {

namespace {

// A pointer: the pointing hand, which takes no taps.
constexpr float kHandSize = 96;

// The key cap beside it: its left edge this far right of the hand's centre.
constexpr float kKeyCapGap = 40;
constexpr float kKeyCapHeight = 56;
constexpr float kKeyCapFont = 30;

} // namespace

LessonKeyCap& addKeyCap(platform::World& world, platform::GameObject& hand, const CellCursor* cursor, CellXY target,
                        bool handPointsDown) {
    platform::GameObject& cap = world.createObject("KeyCap", &hand);
    // a hand turned upside down turns its children too: the cap turns back, and lies
    // on the screen's right of the hand either way
    cap.rect().rotation = handPointsDown ? 180 : 0;
    cap.rect().pivot = {0, 0.5f}; // its left edge, upright on the screen either way
    cap.rect().anchoredPosition = {handPointsDown ? -kKeyCapGap : kKeyCapGap, 0};
    cap.rect().sizeDelta = {56, kKeyCapHeight};
    flow::pictured(world, flow::panel(cap, platform::Color::white()), "ui/keycap");
    auto& label = flow::label(world, cap, "Key", "", {0, 2}, {0, 0}, kKeyCapFont, kInk);
    label.gameObject().rect().stretch();
    label.gameObject().rect().sizeDelta = {-12, -10};
    label.gameObject().rect().anchoredPosition = {0, 3}; // on the key's face, above its sides
    auto& keyCap = cap.addComponent<LessonKeyCap>();
    keyCap.cursor = cursor;
    keyCap.target = target;
    keyCap.label = &label;
    return keyCap;
}

TutorialView attachTutorial(platform::World& world, TavoroField& field, platform::Button& next) {
    TutorialView t;
    platform::GameObject& board = field.gameObject();
    for (int i = 0; i < TutorialSteps::kBarCount; ++i) {
        platform::GameObject& bar = world.createObject("TutorialRect" + std::to_string(i), &board);
        flow::pictured(world, flow::panel(bar, kGold), "ui/highlight");
        bar.addComponent<PaletteImage>().role = &StatePalette::reveal; // a white frame in the palette's colour
        bar.setActive(false);
        t.bars.push_back(&bar);
    }

    // The lesson places the switch by its top edge just under the rows shown so far;
    // the same place as before for the other levels.
    if (field.penClose) {
        auto& rt = field.penClose->gameObject().rect();
        rt.anchoredPosition.y += rt.sizeDelta.y * (1 - rt.pivot.y);
        rt.pivot.y = 1;
        field.basePenClosePos = rt.anchoredPosition;
    }

    // 0 and 1 point at the switch's pen and cross buttons; 2..5 at the first cell of rows 4..1.
    platform::GameObject* switchObj = field.penClose ? &field.penClose->gameObject() : &board;
    const CellCursor* cursor = board.getComponent<BoardCursor>();
    // Over the switch the hand points down at the top of a button.
    for (auto [name, x] : {std::pair{"TutorialPointer0", 91.9f}, std::pair{"TutorialPointer1", -79.74f}}) {
        platform::GameObject& p = flow::hand(world, *switchObj, name, {x, 28}, kHandSize, /*pointingDown=*/true);
        t.keyCaps.push_back(&addKeyCap(world, p, cursor, {-1, -1}, true));
        p.setActive(false);
        t.pointers.push_back(&p);
    }
    for (int row = 4; row >= 1; --row) {
        // On the board the hand points up at its cell's centre.
        platform::GameObject& p = flow::hand(world, board, "TutorialPointer" + std::to_string(6 - row), {0, 0}, kHandSize);
        p.setActive(false);
        auto& follow = p.addComponent<TutorialPointer>();
        follow.field = &field;
        follow.cellX = 0;
        follow.cellY = row;
        follow.offset = flow::handFromTip(kHandSize);
        t.keyCaps.push_back(&addKeyCap(world, p, cursor, {0, row}, false));
        t.pointers.push_back(&p);
    }

    if (field.tutorialRoot) {
        platform::Button& skip =
            flow::captionButton(world, *field.tutorialRoot, "SkipButton",
                                LanguageDictionary::getWord(Words::TutorialSkip), {0, 0}, {180, 80}, kTeal);
        skip.gameObject().rect().setAnchors({1, 0});
        // bottom right, where the banner is when there is no lesson: clear of the board and the switch
        skip.gameObject().rect().anchoredPosition = {-110, 60};
        skip.onClick().addPersistentListener([&field] { field.SkipTutorial(); });
        if (platform::GameObject* label = skip.gameObject().findChild("Label"))
            label->addComponent<SetTextFromDictionary>().word = Words::TutorialSkip;
        t.skipButton = &skip;
    }

    // The hint button sells hints for coins, which the lesson does not show; it would
    // also lie over the bottom row of the lowered board. It belongs to the regular board.
    if (field.notTutorialRoot && field.notTutorialRoot->parent())
        if (platform::GameObject* hint = field.notTutorialRoot->parent()->findChild("HintButton"))
            field.notTutorialObjects.push_back(hint);

    field.tutorialRects = t.bars;
    field.tutorialObjects = t.pointers;
    field.ClearButtonNext = &next;
    return t;
}

} // namespace scene
