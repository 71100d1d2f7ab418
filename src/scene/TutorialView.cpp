#include "scene/TutorialView.h"

#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scene/FlowWidgets.h"
#include "scene/Palette.h"
#include "tutorial/TutorialPointer.h"
#include "tutorial/TutorialSteps.h"
#include "ui/LanguageDictionary.h"
#include "ui/SetTextFromDictionary.h"

namespace scene {

namespace {

// A pointer: the pointing hand, which takes no taps. Over the switch it points down at
// a button 70 units below its centre; on the board the pointer sits 30 right of and 30
// below its cell's centre (TutorialPointer's offset), and the hand points up at the cell.
platform::GameObject& pointerView(platform::World& world, platform::GameObject& parent, const char* name,
                                  platform::Vec2 pos, bool overTheSwitch) {
    platform::GameObject& o = flow::box(world, parent, name, pos, {56, 56});
    if (overTheSwitch) flow::hand(world, o, {0, -32}, 96, /*pointingDown=*/true);
    else flow::hand(world, o, {-30, 30});
    o.setActive(false);
    return o;
}

} // namespace

TutorialView attachTutorial(platform::World& world, TavoroField& field, platform::Button& next) {
    TutorialView t;
    platform::GameObject& board = field.gameObject();
    for (int i = 0; i < TutorialSteps::kBarCount; ++i) {
        platform::GameObject& bar = world.createObject("TutorialRect" + std::to_string(i), &board);
        flow::pictured(world, flow::panel(bar, platform::Color::white()), "ui/highlight");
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
    t.pointers.push_back(&pointerView(world, *switchObj, "TutorialPointer0", {91.9f, 70}, true));
    t.pointers.push_back(&pointerView(world, *switchObj, "TutorialPointer1", {-79.74f, 70}, true));
    for (int row = 4; row >= 1; --row) {
        platform::GameObject& p =
            pointerView(world, board, ("TutorialPointer" + std::to_string(6 - row)).c_str(), {0, 0}, false);
        auto& follow = p.addComponent<TutorialPointer>();
        follow.field = &field;
        follow.cellX = 0;
        follow.cellY = row;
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
