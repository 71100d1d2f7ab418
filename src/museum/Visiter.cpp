/*
 * Walks one visitor about the museum floor and turns taps on it into coins or a video offer.
 * update picks a new x at each turn, steps towards it and strikes one pose on arrival, which may
 * raise a bubble; GetCoin settles what a tap yields. Hide and Show put the visitor away behind the
 * open picker and bring back its bubble. The bubble times and the video flag are static, so
 * visitors share them and one's bubble counts in the draws of the others.
 */
#include "museum/Visiter.h"

#include "board/Tavoro.h"
#include "game/TavoroGame.h"
#include "museum/TavoroMuseum.h"
#include "museum/VisitorRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

#include <cmath>

double Visiter::pastCoinTime = 0;
double Visiter::pastMovieTime = VisitorRules::kStartPastMovieTime;
bool Visiter::movieShowing = false;

namespace {
const bool kResetHooked = [] {
    // Statics outlive a world; without this the next one would begin with the last one's times and
    // video flag.
    platform::World::addResetHook("Visiter", [] { Visiter::ResetShared(); });
    return true;
}();
void setShown(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const platform::GameObject* o) { return o && o->activeInHierarchy(); }
} // namespace

void Visiter::ResetShared() {
    pastCoinTime = 0;
    pastMovieTime = VisitorRules::kStartPastMovieTime;
    movieShowing = false;
}

void Visiter::awake() {
    anim = gameObject().getComponent<platform::Animation>();
    img = gameObject().getComponent<platform::Image>();
}

void Visiter::start() {
    gameObject().rect().anchoredPosition = getRandomPos();
    // With the target at its own position, the first update finds the visitor arrived and strikes
    // a pose instead of walking.
    target = gameObject().rect().anchoredPosition;
    nextTime = world().time() + VisitorRules::firstTurnDelay(world().random());
    if (img) img->setAlpha(0);
    const auto bubble = VisitorRules::drawStartBubble(world().random(), movieShowing);
    // Claimed at once, so a visitor started right after this one already sees it in its own draw.
    if (bubble == VisitorRules::Bubble::Video) movieShowing = true;
    setShown(coin, bubble == VisitorRules::Bubble::Coin);
    setShown(cloud, bubble == VisitorRules::Bubble::Video);
    setShown(gold, bubble == VisitorRules::Bubble::Video);
    // Show sets the bubbles from these two flags, so they must match the draw before it runs, or
    // it would switch the new bubble off.
    pastCoinShow = bubble == VisitorRules::Bubble::Coin;
    pastCloudShow = bubble == VisitorRules::Bubble::Video;
    setShown(got, false);
    // A set-up while the picker is still open (left open when the player went away) keeps
    // its new visitors hidden with the others until the picker closes.
    if (TavoroMuseum::instance && TavoroMuseum::instance->panelShown())
        Hide();
    else
        Show();
}

void Visiter::update() {
    const double t = world().time();
    if (t > nextTime) {
        nextTime = t + VisitorRules::nextTurnDelay(world().random());
        target = getRandomPosX();
        // A new target may come mid-walk or while standing; clearing this lets the next arrival
        // strike a pose again.
        standing = false;
    }
    // A visitor standing on a still screen walks on at its next turn: the window, asleep
    // while nothing moves, wakes for it.
    world().wakeAt(nextTime);
    // Keeps the fraction of the current loop: a normalized time of 2.35 gives 0.35.
    const float f = anim ? anim->normalizedTime() - std::floor(anim->normalizedTime()) : 1.f;
    auto& pos = gameObject().rect().anchoredPosition;
    if (!VisitorRules::hasArrived(pos, target)) {
        // Taken before the step, because at the target the difference is zero and would always
        // read as leftward.
        const float dx = target.x - pos.x;
        pos = VisitorRules::walkStep(pos, target, sp);
        const char* walk = dx > 0 ? "walk_r" : "walk_l";
        // A clip still in its first tenth is left to run, so at 0.05 the walk change waits and at
        // 0.35 it happens.
        if (f > 0.1f && !(anim && anim->isPlaying(walk))) play(walk);
        return;
    }
    // Without this test a visitor that has arrived would draw a new pose on every update until its
    // next turn.
    if (standing) return;
    standing = true;
    switch (VisitorRules::arrivalPose(world().random().range(0, 6))) {
    case VisitorRules::Pose::Jump: {
        play("jump");
        VisitorRules::ArrivalState s;
        s.buttonShown = shown(button);
        s.bubbleShown = CoinShowing();
        s.movieShowing = movieShowing;
        s.now = t;
        s.pastMovieTime = pastMovieTime;
        s.pastCoinTime = pastCoinTime;
        switch (VisitorRules::arrivalBubble(s, world().random())) {
        case VisitorRules::Bubble::Video:
            setShown(cloud, true);
            setShown(gold, true);
            movieShowing = true;
            pastMovieTime = t;
            break;
        case VisitorRules::Bubble::Coin:
            setShown(coin, true);
            pastCoinTime = t;
            break;
        case VisitorRules::Bubble::None: break;
        }
        break;
    }
    case VisitorRules::Pose::Stand: play("stand"); break;
    case VisitorRules::Pose::Stand2: play("stand2"); break;
    }
}

// Lets a held pointer sweep across visitors and tap each one. The button test leaves out those
// hidden or pausing after a tap.
void Visiter::onPointerEnter(platform::PointerEvent& e) {
    if (e.button == platform::PointerButton::Primary && e.pressed && shown(button)) GetCoin();
}

void Visiter::Hide() {
    hidden_ = true;
    fadeTo(0, 1.0);
    setShown(button, false);
    // Recorded before the bubbles go off; the other way round both flags would be false and Show
    // would restore nothing.
    pastCoinShow = shown(coin);
    pastCloudShow = shown(cloud);
    setShown(coin, false);
    setShown(cloud, false);
    setShown(gold, false);
}

void Visiter::Show() {
    hidden_ = false;
    fadeTo(0.85f, 0.5);
    setShown(button, true);
    setShown(coin, pastCoinShow);
    setShown(cloud, pastCloudShow);
    // The gold has no flag of its own because it accompanies the cloud.
    setShown(gold, pastCloudShow);
}

void Visiter::GetCoin() {
    const auto tap = VisitorRules::tapOutcome(shown(coin), shown(cloud), canMovie);
    switch (tap) {
    case VisitorRules::Tap::Reaction:
        if (dotAnim) dotAnim->restart();
        Tavoro::DoFeelVibration();
        break;
    case VisitorRules::Tap::Coin:
        if (TavoroMuseum::instance) TavoroMuseum::instance->GetCoin(VisitorRules::kCoinBubbleCoins, false);
        AnalyticsManager::SendLog("visiter_coin_tapped");
        HideCoin();
        setShown(got, true);
        break;
    case VisitorRules::Tap::Video: {
        AnalyticsManager::SendLog("visiter_movie_tapped");
        // Stays false until one of the two callbacks runs, so further taps cannot start a second
        // video meanwhile.
        canMovie = false;
        AdManager* ads = AdManager::instance;
        if (!ads) {
            world().log().warning("Visiter: no ad manager for the video bubble");
            // No callback will come on this path, so the offer is reopened here.
            canMovie = true;
            break;
        }
        // A museum set-up may destroy this visitor while the video plays, hence the token test in
        // both callbacks.
        auto alive = lifeToken().watch();
        ads->startRoutine(ads->DelayedCall(
            nullptr,
            [this, alive] {
                if (alive.expired()) return;
                AnalyticsManager::SendLog("visiter_movie_rewarded");
                if (TavoroMuseum::instance) TavoroMuseum::instance->GetCoin(VisitorRules::kVideoCoins, true);
                HideCoin();
                movieShowing = false;
                // Overwrites the time noted when the bubble appeared, so the shared video time now
                // counts from the reward.
                pastMovieTime = world().time();
                setShown(got, true);
                TavoroGame::SetScreenName("Museum");
                canMovie = true;
            },
            [this, alive] {
                if (!alive.expired()) canMovie = true;
            }));
        break;
    }
    case VisitorRules::Tap::Ignored: break;
    }
    // Every outcome ends here, even an ignored tap: the button goes off for the pause and the
    // figure dims to half until ToButtonEnable.
    setShown(button, false);
    invoke(&Visiter::ToButtonEnable, VisitorRules::kTapPause);
    fadeTo(0.5f, 0.5);
}

void Visiter::ToButtonEnable() {
    // A tap pause ending behind the open picker leaves the visitor hidden; Show() brings it back.
    if (hidden_) return;
    fadeTo(0.85f, 0.5);
    setShown(button, true);
}

bool Visiter::CoinShowing() const { return shown(coin) || shown(cloud); }

void Visiter::HideCoin() {
    // A bubble collected while hidden behind the picker must not come back when it closes.
    pastCoinShow = false;
    pastCloudShow = false;
    setShown(gold, false);
    setShown(coin, false);
    setShown(cloud, false);
}

namespace {
constexpr float kEdgeAir = 10; // layout units kept between a bubble and the screen's edge
} // namespace

// The floor the visitor walks on is its parent; it keeps the widest of its pieces (the
// figure, a bubble) inside it. Without a parent, the museum's own 1000-wide floor.
float Visiter::walkHalfWidth() const {
    const platform::GameObject* floor = gameObject().parent();
    if (!floor) return VisitorRules::kWalkHalfWidth;
    float widest = gameObject().size().x;
    // A bubble wider than the figure sets the margin: a figure of 100 with a child of 160 gives
    // 160, and air on both sides makes 180.
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        widest = std::max(widest, gameObject().child(i).size().x);
    return VisitorRules::walkHalfWidth(floor->size().x, widest + 2 * kEdgeAir);
}

platform::Vec2 Visiter::getRandomPos() { return VisitorRules::randomPosition(world().random(), walkHalfWidth()); }

platform::Vec2 Visiter::getRandomPosX() {
    // The present height is kept, so later turns move the visitor sideways only.
    return VisitorRules::randomPositionX(world().random(), gameObject().rect().anchoredPosition.y, walkHalfWidth());
}

void Visiter::fadeTo(float alpha, double duration) {
    if (img) platform::Tweens::fade(*img, alpha, duration);
}

void Visiter::play(const char* state) {
    // A state the animation lacks is skipped, and whatever is playing goes on.
    if (anim && anim->hasState(state)) anim->play(state);
}
