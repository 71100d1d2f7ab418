#include "platform/views/View.h"

#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

View::View() = default;

void View::rememberHome() {
    if (homeKnown_) return;
    home_ = gameObject().rect().anchoredPosition;
    homeKnown_ = true;
}

bool View::isVisible() const {
    return gameObject().activeSelf() && !hiding_;
}

void View::show(bool animated) {
    GameObject& o = gameObject();
    rememberHome();
    anim_.kill();
    slideAnim_.kill();
    bool wasActive = o.activeSelf(), wasHiding = hiding_;
    hiding_ = false;
    o.setActive(true);
    CanvasGroup* group = o.getComponent<CanvasGroup>();
    if (!animated || duration_ <= 0 || (wasActive && !wasHiding)) {
        if (group) group->setAlpha(1);
        o.rect().anchoredPosition = home_;
        onShown_.invoke();
        return;
    }
    if (!group) group = &o.addComponent<CanvasGroup>();
    // From the slide offset when it was hidden, or back from wherever a hide left it.
    if (!wasActive) {
        group->setAlpha(0);
        o.rect().anchoredPosition = home_ + slide_;
    }
    Weak<View> me(this);
    slideAnim_ = Tweens::anchorPosTo(o, home_, duration_).setEase(Ease::OutCubic);
    anim_ = Tweens::fade(*group, 1, duration_).setEase(Ease::Linear).onComplete([me] {
        if (View* v = me.get()) v->onShown_.invoke();
    });
}

void View::hide(bool animated) {
    GameObject& o = gameObject();
    rememberHome();
    anim_.kill();
    slideAnim_.kill();
    CanvasGroup* group = o.getComponent<CanvasGroup>();
    auto finish = [this, &o] {
        hiding_ = false;
        o.setActive(false);
        // It waits at its place, fully opaque, so an instant show needs nothing more.
        o.rect().anchoredPosition = home_;
        if (CanvasGroup* g = o.getComponent<CanvasGroup>()) g->setAlpha(1);
        onHidden_.invoke();
    };
    if (!o.activeSelf()) {
        finish();
        return;
    }
    if (!animated || duration_ <= 0) {
        finish();
        return;
    }
    if (!group) group = &o.addComponent<CanvasGroup>();
    hiding_ = true;
    Weak<View> me(this);
    slideAnim_ = Tweens::anchorPosTo(o, home_ + slide_, duration_).setEase(Ease::InCubic);
    anim_ = Tweens::fade(*group, 0, duration_).setEase(Ease::Linear).onComplete([me, finish] {
        if (me.get()) finish();
    });
}

View* View::find(World& world, const std::string& name) {
    for (View* v : world.root().getComponentsInChildren<View>(true))
        if (v->name() == name) return v;
    return nullptr;
}

} // namespace platform
