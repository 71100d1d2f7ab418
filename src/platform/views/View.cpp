#include "platform/views/View.h"

#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

View::View() = default;

void View::rememberHome() {
    // While a show or hide runs the position is in flux; otherwise where the view
    // stands now is its place (the game may have moved it since the last time).
    if (anim_.isActive() || slideAnim_.isActive()) return;
    home_ = gameObject().rect().anchoredPosition;
    homeKnown_ = true;
}

bool View::isVisible() const {
    return gameObject().activeSelf() && !hiding_;
}

// Ends a running show or hide, leaving the view at its place and fully opaque.
void View::settle() {
    bool running = anim_.isActive() || slideAnim_.isActive();
    anim_.kill();
    slideAnim_.kill();
    if (!running) return;
    GameObject& o = gameObject();
    if (homeKnown_) o.rect().anchoredPosition = home_;
    if (CanvasGroup* g = o.getComponent<CanvasGroup>()) g->setAlpha(1);
}

void View::show(bool animated) {
    GameObject& o = gameObject();
    bool wasActive = o.activeSelf(), wasHiding = hiding_;
    rememberHome();
    hiding_ = false;
    if (!animated || duration_ <= 0 || (wasActive && !wasHiding)) {
        settle();
        o.setActive(true);
        onShown_.invoke();
        return;
    }
    anim_.kill();
    slideAnim_.kill();
    o.setActive(true);
    CanvasGroup* group = o.getComponent<CanvasGroup>();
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
    if (!o.activeSelf() || !animated || duration_ <= 0) {
        settle();
        hiding_ = false;
        o.setActive(false);
        onHidden_.invoke();
        return;
    }
    anim_.kill();
    slideAnim_.kill();
    CanvasGroup* group = o.getComponent<CanvasGroup>();
    if (!group) group = &o.addComponent<CanvasGroup>();
    hiding_ = true;
    Weak<View> me(this);
    slideAnim_ = Tweens::anchorPosTo(o, home_ + slide_, duration_).setEase(Ease::InCubic);
    anim_ = Tweens::fade(*group, 0, duration_).setEase(Ease::Linear).onComplete([me] {
        View* v = me.get();
        if (!v) return;
        // It waits at its place, fully opaque, so an instant show needs nothing more.
        GameObject& g = v->gameObject();
        v->hiding_ = false;
        g.setActive(false);
        g.rect().anchoredPosition = v->home_;
        if (CanvasGroup* cg = g.getComponent<CanvasGroup>()) cg->setAlpha(1);
        v->onHidden_.invoke();
    });
}

View* View::find(World& world, const std::string& name) {
    for (View* v : world.root().getComponentsInChildren<View>(true))
        if (v->name() == name) return v;
    return nullptr;
}

} // namespace platform
