/*
 * Shows one wall slot by driving objects it does not create, and does nothing for a part that is
 * unset. Both pops work alike: the scale jumps to 1.1, then a tween brings it back to 1.
 */
#include "museum/WallImage.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/TweenPlayer.h"

void WallImage::SetSprite(std::shared_ptr<const platform::Picture> sprite, bool withEffect) {
    if (!image) return;
    auto& o = image->gameObject();
    if (withEffect) {
        o.rect().scale = {1.1f, 1.1f, 1.1f};
        platform::Tweens::scaleTo(o, 1.f, 0.5);
    } else {
        o.rect().scale = {1, 1, 1};
    }
    image->setEnabled(sprite != nullptr); // an empty wall shows its slot, not a blank square
    // The move must come after the null test above, because it leaves `sprite` empty.
    image->setPicture(std::move(sprite));
}

std::shared_ptr<const platform::Picture> WallImage::GetSprite() const {
    return image ? image->picture() : nullptr;
}

void WallImage::SetSelect(bool value) {
    if (!waku) return;
    waku->setActive(value);
    if (value) {
        waku->rect().scale = {1.1f, 1.1f, 1.1f};
        platform::Tweens::scaleTo(*waku, 1.f, 0.8).setEase(platform::Ease::OutBounce);
    }
}

// The cast picks the overload without arguments, as the bare name would be ambiguous.
void WallImage::Flush(double delay) { invoke(static_cast<void (WallImage::*)()>(&WallImage::Flush), delay); }

void WallImage::Flush() {
    if (effect) effect->Play();
}
