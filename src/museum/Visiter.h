// One museum visitor: walks left and right across the museum, now and then raises a
// coin bubble (a tap gives 1 coin) or, rarely, a video bubble (a tap offers a rewarded
// video for 200 coins). Hidden with its bubbles while the artwork picker is open.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvent.h"

namespace platform {
class Animation;
class GameObject;
class Image;
class TweenAnimation;
} // namespace platform

class Visiter : public platform::Component, public platform::PointerEnterHandler {
  public:
    // --- Shared by every visitor of the run ---
    static double pastCoinTime;  // a coin bubble was last raised by a walking visitor
    static double pastMovieTime; // a video bubble was last raised or rewarded
    static bool movieShowing;    // some visitor shows a video bubble
    static void ResetShared();   // the start values (each world starts with them)

    // --- Set in the game's data ---
    platform::GameObject* button = nullptr; // shown while taps are accepted
    platform::GameObject* coin = nullptr;   // coin bubble
    platform::GameObject* cloud = nullptr;  // video bubble
    platform::GameObject* gold = nullptr;   // shown with the video bubble
    platform::GameObject* got = nullptr;    // feedback after a bubble is collected
    platform::TweenAnimation* dotAnim = nullptr; // reaction to a tap without a bubble
    float sp = 2;                           // layout units a frame

    // --- State ---
    double nextTime = 0;
    bool pastCoinShow = false;
    bool pastCloudShow = false;
    bool standing = false;
    bool canMovie = true;
    platform::Vec2 target{};

    Visiter() = default;
    void awake() override;
    void start() override;
    void update() override;
    void onPointerEnter(platform::PointerEvent& e) override;

    void Hide();
    void Show();
    void GetCoin();
    void ToButtonEnable();
    bool CoinShowing() const;
    void HideCoin();
    void MoveTo(platform::Vec2 p) { target = p; }
    platform::Vec2 getRandomPos();
    platform::Vec2 getRandomPosX();
    float walkHalfWidth() const; // how far either way from the floor's middle it may walk

  private:
    void fadeTo(float alpha, double duration);
    void play(const char* state);
    platform::Animation* anim = nullptr;
    platform::Image* img = nullptr;
    bool hidden_ = false; // hidden with the open picker: taps wait for Show()
};
