/*
 * Play works from the pointers awake stored, so with the fields at their defaults a call before
 * awake finds no tweens and no image and does nothing.
 */
#include "ui/TweenPlayer.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"

void TweenPlayer::awake() {
    animations = gameObject().getComponents<platform::TweenAnimation>();
    img = gameObject().getComponent<platform::Image>();
    if (img) img->setEnabled(false);
    for (auto* a : animations)
        a->setEnabled(false);
}

void TweenPlayer::Play() {
    if (img) img->setEnabled(true);
    for (auto* a : animations) {
        a->setEnabled(true);
        a->restart();
    }
}
