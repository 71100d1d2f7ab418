// The board screen's coin controller: pays a solved level's reward (its filled cells,
// tripled on 5 x 5 boards) with a coin burst and a count-up, offers four times the
// reward for a rewarded video, sells hints for coins (or a video below the price),
// and reminds an idle player of the hint button by lighting its bulb.
//
// It sits on the board's own object; the board calls Init() at every build, solved()
// at the clear and wantHelp() from its hint button. Every change of the balance is
// saved at once. A screen with another reward (the museum's daily bonus) can derive
// from it: Init, GetPutCount, CountUp, CountUp4 and update are virtual.
#pragma once

#include "platform/engine/Component.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
} // namespace platform
class CoinCounter;
class CoinEffect;
class TavoroField;

class CoinSystem : public platform::Component {
  public:
    static constexpr double kFirstBurstDelay = 2.3; // from the solve to the reward's burst
    static constexpr double kBulbIdleTime = 30;     // idle seconds before the hint bulb lights
    static constexpr double kBulbPlayTime = 2;      // how long the bulb plays

    // --- Set in the game's data ---
    platform::GameObject* hintCoinModeObject = nullptr; // on the hint button: shown while a hint costs coins
    platform::Animation* hintDenkyu = nullptr;          // the hint button's bulb; enabled = playing
    platform::Text* clearCoinText = nullptr;            // clear screen: the x4 total, 4 N
    CoinEffect* coinEffect = nullptr;                   // the screen's coin burst
    float countUpWaitTime = 1.2f;                       // from a burst to its credit
    platform::Text* profitCoinText = nullptr;           // clear screen: "+ " N
    CoinCounter* coinCounter = nullptr;                 // the screen's balance label
    std::vector<platform::Text*> moreCoinText;          // texts of the x4 button
    std::vector<platform::Image*> moreCoinSprite;       // images of the x4 button
    std::vector<platform::Animation*> moreCoinAnimator; // attention animations of the x4 button
    platform::Button* moreCoinButton = nullptr;         // the x4 button
    // The board whose reward is paid, whose hints are opened (doHint) and whose screen
    // name is re-reported after a video; taken from the same object when not set.
    TavoroField* field = nullptr;

    CoinSystem() = default;
    void awake() override;
    void update() override; // the hint-bulb reminder

    // --- Level flow (called by the board) ---
    virtual void Init(); // at every build: StopDenkyu, setMoreCoinAlpha(1), setHintCoinMode
    void solved();       // the level is solved: starts the reward sequence
    // The reward N of the board now shown: its Yes marks, tripled on a 5-wide level.
    virtual int GetPutCount();

    // --- Reward sequence (scheduled by name) ---
    void GetCoinSequence();  // 2.3 s after the solve: a basic burst of N / 2 pieces
    virtual void CountUp();  // countUpWaitTime later: credits N, starts the x4 button's animations
    virtual void CountUp4(); // credits the x4 extra, 3 N
    void getCoin(int count); // adds to the balance, saves, tells the label
    void get4xCoin();        // the x4 extra: a fever burst of 3 N, then CountUp4; dims the button

    // --- Player requests ---
    void NeedMoreCoins(); // the x4 button: a rewarded video (or at once in developer mode)
    // The hint button: 200 coins, or a video below that, then the board's doHint. Refused, with
    // nothing charged, when the board has no unmarked filled cell left.
    void wantHelp();

    // --- Buttons and bulb ---
    void setHintCoinMode();             // hintCoinModeObject shown exactly when the balance >= 200
    void setMoreCoinAlpha(float alpha); // x4 button texts and images to `alpha`; animations on when > 0.9
    void SetMoreCoinAnimation(bool f);  // x4 button animations on or off, rewound to the start
    void StopDenkyu();                  // the bulb off; the idle time starts again now

    double idleSince() const { return loadLevelTime; } // game time of the last hint activity

  private:
    bool developerMode() const; // the save's developer option or a development run
    void rereportScreen();
    int reward(); // N of the last solve, else of the board now
    void hint();  // the board's doHint
    // Registers `onRewarded` for a hint-or-coins video and shows one; without a video
    // (or an ad manager) opens the no-video pop-up and returns false.
    bool showRewardedVideo(std::function<void()> onRewarded);

    double loadLevelTime = 0;
    int solvedReward_ = -1;        // N taken at the last solve; -1 before one
    std::deque<int> burstQueue_;   // N of each solve whose burst is still to come
    std::deque<int> creditQueue_;  // N of each burst whose credit is still to come
    std::deque<int> pendingExtra_; // x4 extras granted and not yet credited
    bool offerSpent_ = false;      // the x4 was granted since the last solve or build
};
