/*
 * Builds tweens for common properties by pairing a getter and a setter with an end value and
 * handing them to the TweenSystem of the target's world. The getter runs when the tween begins,
 * not when it is made, so a delayed or sequenced tween starts from the value found then. The
 * lambdas hold plain references to the target; the life token registered with each tween tells
 * when that target is gone. The counter and the shake fill a core by hand, because they do not run
 * from a read value to an end value.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/NumberFormat.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PictureRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::Tweens {

namespace {
// Callers name T themselves: it cannot be deduced from a lambda passed as a std::function.
template <class T, class Target>
Tween make(Target& target, std::function<T()> get, std::function<void(const T&)> set, T end,
           double duration) {
    return TweenSystem::of(target.world())
        .template to<T>(target, std::move(get), std::move(set), end, duration);
}
} // namespace

// --- Layout ---

Tween moveTo(GameObject& o, Vec2 p, double d) {
    return make<Vec2>(
        o, [&o] { return o.position(); }, [&o](const Vec2& v) { o.setPosition(v); }, p, d);
}

Tween anchorPosTo(GameObject& o, Vec2 p, double d) {
    return make<Vec2>(
        o, [&o] { return o.rect().anchoredPosition; }, [&o](const Vec2& v) { o.rect().anchoredPosition = v; },
        p, d);
}

// Writes x alone, so a tween of y can run on the same object at the same time.
Tween anchorPosXTo(GameObject& o, float x, double d) {
    return make<float>(
        o, [&o] { return o.rect().anchoredPosition.x; },
        [&o](const float& v) { o.rect().anchoredPosition.x = v; }, x, d);
}

Tween anchorPosYTo(GameObject& o, float y, double d) {
    return make<float>(
        o, [&o] { return o.rect().anchoredPosition.y; },
        [&o](const float& v) { o.rect().anchoredPosition.y = v; }, y, d);
}

Tween scaleTo(GameObject& o, Vec3 s, double d) {
    return make<Vec3>(
        o, [&o] { return o.rect().scale; }, [&o](const Vec3& v) { o.rect().scale = v; }, s, d);
}

Tween scaleTo(GameObject& o, float s, double d) {
    return scaleTo(o, Vec3{s, s, s}, d);
}

Tween scaleXTo(GameObject& o, float x, double d) {
    return make<float>(
        o, [&o] { return o.rect().scale.x; }, [&o](const float& v) { o.rect().scale.x = v; }, x, d);
}

Tween scaleYTo(GameObject& o, float y, double d) {
    return make<float>(
        o, [&o] { return o.rect().scale.y; }, [&o](const float& v) { o.rect().scale.y = v; }, y, d);
}

// Blends the plain number and does not look for the shorter way round: from 350 to 10 it passes
// 180 halfway.
Tween rotateTo(GameObject& o, float deg, double d) {
    return make<float>(
        o, [&o] { return o.rect().rotation; }, [&o](const float& v) { o.rect().rotation = v; }, deg, d);
}

// --- Colour ---

Tween fade(Graphic& g, float a, double d) {
    return make<float>(
        g, [&g] { return g.alpha(); }, [&g](const float& v) { g.setAlpha(v); }, a, d);
}

Tween fade(PictureRenderer& r, float a, double d) {
    return make<float>(
        r, [&r] { return r.alpha(); }, [&r](const float& v) { r.setAlpha(v); }, a, d);
}

Tween fade(CanvasGroup& g, float a, double d) {
    return make<float>(
        g, [&g] { return g.alpha(); }, [&g](const float& v) { g.setAlpha(v); }, a, d);
}

// Writes alpha as well, so a fade running on the same graphic competes with it.
Tween colorTo(Graphic& g, Color c, double d) {
    return make<Color>(
        g, [&g] { return g.color(); }, [&g](const Color& v) { g.setColor(v); }, c, d);
}

// --- Scroll views ---

Tween scrollHorizontalTo(ScrollView& s, float n, double d) {
    return make<float>(
        s, [&s] { return s.horizontalNormalizedPosition(); },
        [&s](const float& v) { s.setHorizontalNormalizedPosition(v); }, n, d);
}

Tween scrollVerticalTo(ScrollView& s, float n, double d) {
    return make<float>(
        s, [&s] { return s.verticalNormalizedPosition(); },
        [&s](const float& v) { s.setVerticalNormalizedPosition(v); }, n, d);
}

// --- World space ---

Tween worldMoveTo(WorldTransform& t, Vec3 p, double d) {
    return make<Vec3>(
        t, [&t] { return t.position(); }, [&t](const Vec3& v) { t.setPosition(v); }, p, d);
}

Tween worldScaleTo(WorldTransform& t, Vec3 s, double d) {
    return make<Vec3>(
        t, [&t] { return t.scale(); }, [&t](const Vec3& v) { t.setScale(v); }, s, d);
}

// --- Counter ---

Tween counter(Text& label, std::int64_t from, std::int64_t to, double duration, bool thousands) {
    // The start is the caller's number and is not read from the label, so this bypasses the getter
    // and setter route.
    auto core = detail::makeCore(label.world(), label.lifeToken(), &label.gameObject(), duration);
    core->ease = Ease::Linear;
    auto show = [&label, thousands](std::int64_t v) {
        label.setText(thousands ? withThousands(v) : std::to_string(v));
    };
    // Until the tween begins, through any delay, the label keeps its old text.
    core->begin = [show, from] { show(from); };
    core->apply = [show, from, to](float e, bool atEnd) {
        // In double, so balances beyond a float's 24 bits still count to the exact end.
        double v = double(from) + (double(to) - double(from)) * double(e);
        // From 0 to 10 at 0.25 the value is 2.5 and shows 3, as halves round away from zero. The
        // last step shows `to` itself, free of rounding.
        show(atEnd ? to : std::int64_t(std::llround(v)));
    };
    return TweenSystem::of(label.world()).add(std::move(core));
}

// --- Shake ---

std::vector<float> shakeOffsets(double duration, float strength, int vibrato) {
    // The small addition saves a product that falls just under a whole number: 100 * 0.29 comes to
    // 28.999... and would be cut to 28. The minimum of 2 keeps the divisor n - 1 below from being
    // zero.
    int n = std::max(2, int(double(vibrato) * duration + 1e-9));
    std::vector<float> out;
    // Strength 0.2, vibrato 10 and 0.5 seconds give n = 5 and the points 0.2, -0.15, 0.1, -0.05,
    // then the closing 0.
    for (int k = 0; k < n - 1; ++k) {
        float mag = strength * float(n - 1 - k) / float(n - 1);
        out.push_back(k % 2 == 0 ? mag : -mag);
    }
    out.push_back(0);
    return out;
}

Tween shakeScale(GameObject& o, double duration, float strength, int vibrato, float /*randomness*/) {
    auto core = detail::makeCore(o.world(), o.lifeToken(), &o, duration);
    // Linear keeps the swings equal in time; another curve would bunch them up.
    core->ease = Ease::Linear;
    auto points = std::make_shared<std::vector<float>>(shakeOffsets(duration, strength, vibrato));
    // Shared between both lambdas: begin fills it and apply reads it on each step.
    auto start = std::make_shared<Vec3>();
    core->begin = [&o, start] { *start = o.rect().scale; };
    core->apply = [&o, start, points](float e, bool atEnd) {
        // Writes the stored scale itself, so no rounding from the swings stays behind.
        if (atEnd) {
            o.rect().scale = *start;
            return;
        }
        // Straight swings between the points, each an equal share of the time.
        size_t n = points->size();
        // With 5 points and e = 0.5, pos is 2.5 and k is 2: halfway from -0.15 to 0.1, an offset
        // of -0.025.
        float pos = std::clamp(e, 0.f, 1.f) * float(n);
        // At e = 1 pos equals n, one past the last index; the cap keeps k on the last point,
        // reached in full.
        size_t k = std::min(size_t(pos), n - 1);
        float from = k == 0 ? 0.f : (*points)[k - 1];
        float off = from + ((*points)[k] - from) * (pos - float(k));
        o.rect().scale = *start + Vec3{off, off, off};
    };
    return TweenSystem::of(o.world()).add(std::move(core));
}

} // namespace platform::Tweens
