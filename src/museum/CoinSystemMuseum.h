// The museum's coin controller: credits the daily bonus (declined: the bonus with a
// small burst; after a video: twice the bonus with a fever burst), the visitors'
// coins, and opens the "DailyReward" pop-up with its two buttons.
#pragma once

#include "platform/engine/Component.h"

class CoinCounter;
class CoinEffect;

class CoinSystemMuseum : public platform::Component {
  public:
    static constexpr double kCreditDelay = 1; // from a bonus burst to its credit

    // --- Set in the game's data ---
    CoinEffect* coinEffect = nullptr;
    CoinCounter* coinCounter = nullptr;

    bool showingDialog = false; // true only while the daily dialog is being opened

    CoinSystemMuseum() = default;
    void Init() {}                  // nothing to set up
    void CountUp();                 // the declined bonus: getCoin(true)
    void CountUp4();                // the bonus after a video: getCoin(false)
    void getCoin(bool isBasic);     // a burst of 0.3 (basic) or 0.8 (fever) pieces a coin, credit 1 s later
    void addCoin();                 // addCoinSimple(dailyRewardCoin)
    void addCoinSimple(int count);  // the balance, the label, the save
    void emitCoinSimple(int count); // a basic burst of 0.3 pieces a coin and the credit at once
    int GetPutCount() const;        // today's daily bonus
    void showDailyDialog();         // the "DailyReward" pop-up: decline or a video for twice

  private:
    void addDouble(); // the fever credit: twice dailyRewardCoin
};
