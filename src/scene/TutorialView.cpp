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

namespace scene {

namespace {

// A pointer: a small coloured marker that takes no taps.
platform::GameObject& pointerView(platform::World& world, platform::GameObject& parent, const char* name,
                                  platform::Vec2 pos) {
    platform::GameObject& o = flow::box(world, parent, name, pos, {56, 56});
    flow::panel(o, kCoral);
    o.setActive(false);
    return o;
}

} // namespace

TutorialView attachTutorial(platform::World& world, TavoroField& field, platform::Button& next) {
    TutorialView t;
    platform::GameObject& board = field.gameObject();
    for (int i = 0; i < TutorialSteps::kBarCount; ++i) {
        platform::GameObject& bar = world.createObject("TutorialRect" + std::to_string(i), &board);
        flow::panel(bar, kGold.withAlpha(0.35f));
        bar.setActive(false);
        t.bars.push_back(&bar);
    }

    // 0 and 1 point at the switch's pen and cross buttons; 2..5 at the first cell of rows 4..1.
    platform::GameObject* switchObj = field.penClose ? &field.penClose->gameObject() : &board;
    t.pointers.push_back(&pointerView(world, *switchObj, "TutorialPointer0", {91.9f, 70}));
    t.pointers.push_back(&pointerView(world, *switchObj, "TutorialPointer1", {-79.74f, 70}));
    for (int row = 4; row >= 1; --row) {
        platform::GameObject& p = pointerView(world, board, ("TutorialPointer" + std::to_string(6 - row)).c_str(), {0, 0});
        auto& follow = p.addComponent<TutorialPointer>();
        follow.field = &field;
        follow.cellX = 0;
        follow.cellY = row;
        t.pointers.push_back(&p);
    }

    if (field.tutorialRoot) {
        platform::Button& skip =
            flow::captionButton(world, *field.tutorialRoot, "SkipButton",
                                LanguageDictionary::getWord(Words::TutorialSkip), {0, 0}, {200, 80}, kTeal);
        skip.gameObject().rect().setAnchors({1, 1});
        skip.gameObject().rect().anchoredPosition = {-130, -150};
        skip.onClick().addPersistentListener([&field] { field.SkipTutorial(); });
        t.skipButton = &skip;
    }

    field.tutorialRects = t.bars;
    field.tutorialObjects = t.pointers;
    field.ClearButtonNext = &next;
    return t;
}

} // namespace scene
