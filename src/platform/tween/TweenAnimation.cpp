/*
 * Plays a tween that a maker function builds on the component's own object, and can put that
 * object back as it was. The first play stores a snapshot; a restart ends the running tween,
 * restores the snapshot and makes a fresh tween.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PictureRenderer.h"

namespace platform {

void TweenAnimation::takeSnapshot() {
    GameObject& o = gameObject();
    Snapshot s;
    s.rect = o.rect();
    if (auto* g = o.getComponent<Graphic>()) s.graphic = g->color();
    if (auto* r = o.getComponent<PictureRenderer>()) s.picture = r->color();
    if (auto* c = o.getComponent<CanvasGroup>()) s.group = c->alpha();
    snapshot_ = s;
}

void TweenAnimation::restoreSnapshot() {
    if (!snapshot_) return;
    GameObject& o = gameObject();
    o.rect() = snapshot_->rect;
    if (auto* g = o.getComponent<Graphic>(); g && snapshot_->graphic) g->setColor(*snapshot_->graphic);
    if (auto* r = o.getComponent<PictureRenderer>(); r && snapshot_->picture)
        r->setColor(*snapshot_->picture);
    if (auto* c = o.getComponent<CanvasGroup>(); c && snapshot_->group) c->setAlpha(*snapshot_->group);
}

void TweenAnimation::play() {
    if (isPlaying() || !make_) return;
    // Kept from the first play on, so a later play() from a half-moved object does not replace the
    // first state.
    if (!snapshot_) takeSnapshot();
    tween_ = make_(gameObject());
}

void TweenAnimation::restart() {
    // Must come first: play() returns early while a tween is still active.
    kill();
    restoreSnapshot();
    play();
}

void TweenAnimation::kill() {
    tween_.kill();
}

void TweenAnimation::onEnable() {
    if (autoPlay_) play();
}

} // namespace platform
