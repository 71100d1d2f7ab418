// A named view: a screen or panel of the user-interface package that is shown or
// hidden, instantly or with its animation (a fade of its CanvasGroup, which it adds,
// and a slide from `slideOffset` to its place). Hidden means its object is inactive.
// Its place is where it stands when a show or hide begins; an instant show or hide
// leaves its position alone unless it cuts an animation short. Views are found by
// name among the world's objects.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace platform {

class View : public Component {
  public:
    View();
    explicit View(std::string name) : View() { name_ = std::move(name); }

    const std::string& name() const {
        return name_.empty() ? gameObject().name() : name_;
    } // its object's name unless set
    void setName(std::string n) { name_ = std::move(n); }

    // --- Showing ---
    void show(bool animated = true); // activates the object; animated: fades in and slides to its place
    void hide(bool animated = true); // animated: fades out and slides away, then deactivates
    bool isVisible() const;          // active, and not on its way out
    bool isAnimating() const { return anim_.isActive(); } // a show or hide is running

    // --- Animation settings ---
    void setAnimation(double duration, Vec2 slideOffset) { duration_ = duration, slide_ = slideOffset; }
    double animationDuration() const { return duration_; } // default 0.25 s
    Vec2 slideOffset() const { return slide_; }            // default (0, -60)

    UiEvent<>& onShown() { return onShown_; }   // when fully shown
    UiEvent<>& onHidden() { return onHidden_; } // when hidden

    // The view called `name` among the world's objects (active or not); nullptr when none.
    static View* find(World& world, const std::string& name);

  private:
    void rememberHome();
    void settle();
    std::string name_;
    double duration_ = 0.25;
    Vec2 slide_{0, -60};
    Vec2 home_{};
    bool homeKnown_ = false;
    bool hiding_ = false;
    Tween anim_;
    Tween slideAnim_;
    UiEvent<> onShown_, onHidden_;
};

} // namespace platform
