/*
 * Colours a text by a static flag shared by the class, keeping the colour found in awake for the
 * way back.
 */
#include "ui/ABWhiteText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

bool ABWhiteText::IsWhiteMode = false;

namespace {
const bool kResetHooked = [] {
    platform::World::addResetHook("ABWhiteText", [] { ABWhiteText::IsWhiteMode = false; });
    return true;
}();
} // namespace

void ABWhiteText::awake() {
    text = gameObject().getComponent<platform::Text>();
    if (text) defaultColor = text->color();
}

void ABWhiteText::apply() {
    if (!text) return;
    // Alpha is read from the text now, so a fade keeps its progress.
    const platform::Color& c = IsWhiteMode ? white : defaultColor;
    text->setColor({c.r, c.g, c.b, text->alpha()});
}
