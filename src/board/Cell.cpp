#include "board/Cell.h"

#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "save/TavoroSaveManager.h"
#include "ui/FadeIn.h"
#include "ui/StatePalette.h"

#include <algorithm>

using CS = Tavoro::CellStatus;

namespace {
platform::Image* imageOf(platform::GameObject* o) {
    return o ? o->getComponent<platform::Image>() : nullptr;
}
} // namespace

void Cell::awake() {
    errorSprite = imageOf(objError);
    maruSprite = imageOf(isPainted);
    batsuSprite = imageOf(isBatsu);
    ansSprite = ans ? ans->image() : nullptr;
    if (!ansSprite && ans) ansSprite = imageOf(&ans->gameObject());
    maskImage = gameObject().getComponent<platform::Image>();
}

void Cell::start() {
    if (blink) blink->setAlpha(0);
    if (blink_hint) blink_hint->setAlpha(0);
}

void Cell::setState(CS check) {
    _state = check;
    if (isPainted) isPainted->setActive(check == CS::Yes);
    if (isBatsu) isBatsu->setActive(check == CS::Cross);
}

void Cell::setBGSprite(PicturePtr s) {
    if (waku) waku->setOverridePicture(std::move(s));
}

void Cell::setAnsColor(platform::Color c, bool tl, bool tr, bool bl, bool br) {
    // A board built while its view is hidden colours its cells before they wake.
    if (!ansSprite) awake();
    if (ansSprite) ansSprite->setColor(c.withAlpha(0));
    maskSprite = tl ? maskSpriteTL : tr ? maskSpriteTR : bl ? maskSpriteBL : br ? maskSpriteBR : nullptr;
}

void Cell::showError() {
    if (!objError) return;
    objError->setActive(true);
    if (errorSprite) errorSprite->setColor(StatePalette::current().wrongMark.withAlpha(0.2f));
    errorStartTime_ = float(world().time());
}

void Cell::Blink(float delay) {
    invoke(&Cell::callInvoke, delay);
}
void Cell::BlinkHint(float delay) {
    invoke(&Cell::callHintInvoke, delay);
}
void Cell::AnsFadeIn(float delay) {
    invoke(&Cell::ansInvoke, delay);
}

void Cell::callInvoke() {
    // Auto-cross: the empty cells of a completed line are crossed as the wave passes.
    TavoroField* main = TavoroGame::instance ? TavoroGame::instance->field : nullptr;
    const bool levelOne = main && main->level.stageNo == 1;
    if (TavoroSaveManager::SaveData().option.enable_auto_fix && !levelOne && _state == CS::None) {
        setState(CS::Cross);
        if (main) main->updateProgress();
    }
    if (blink) blink->blink(0.5f);
}

void Cell::callHintInvoke() {
    if (!blink_hint) return;
    // The glow is a white picture in the palette's colour of the moment.
    if (platform::Image* glow = blink_hint->image()) glow->setColor(StatePalette::current().hintFlash.withAlpha(glow->alpha()));
    blink_hint->blink(1);
}

void Cell::ansInvoke() {
    if (maskImage) maskImage->setPicture(maskSprite);
    // The cell's image is the shape its overlays show in. Our renderer clips children to
    // rectangles only, so a corner cell gives its shape to the overlays that would fill
    // the corner: the answer colour and the frame beneath it (the marks leave it clear).
    if (maskSprite) {
        if (ansSprite) ansSprite->setPicture(maskSprite);
        if (waku) waku->setOverridePicture(maskSprite);
    }
    if (ans) {
        ans->setAlpha(0);
        ans->fadeIn();
    }
}

void Cell::fixedUpdate() {
    if (objError && objError->activeSelf() && errorSprite) {
        const float d = float(world().time()) - errorStartTime_;
        float a = errorSprite->alpha();
        if (d < 0.5f)
            a = 0.2f + (0.5f - 0.2f) * 2 * d;
        else if (d > 1.f)
            a = std::max(0.5f * (1 - (d - 1) / 0.4f), 0.f);
        if (d > 1.4f)
            objError->setActive(false);
        else
            errorSprite->setAlpha(a);
    }
    if (isPainted && isPainted->activeSelf() && maruSprite && maruSprite->alpha() < 1)
        maruSprite->setAlpha(std::min(maruSprite->alpha() + 0.2f, 1.f));
    if (isBatsu && isBatsu->activeSelf() && batsuSprite && batsuSprite->alpha() < 1)
        batsuSprite->setAlpha(std::min(batsuSprite->alpha() + 1.f, 1.f));
}
