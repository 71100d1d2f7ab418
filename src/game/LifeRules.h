// Lives: three per level, one lost per wrong mark down to none, one back for a video,
// never more than three. When the last goes, the out-of-lives pop-up waits for the
// wrong mark's flash (1.5 s); painting with no life left asks again at once. The three
// icons fade in one after another on a fresh board and wobble when they change.
#pragma once

#include <array>
#include <optional>

namespace LifeRules {

constexpr int kLives = 3;
constexpr double kPopupAfterLastLife = 1.5; // seconds from the mark that took the last life
constexpr double kPopupWithoutLives = 0.0;  // painting with no life left
constexpr double kRecoveryDelay = 0.9;      // from the video's reward to the life coming back

// `count` plus `more`, kept within 0 to 3 (a damaged save can hold any number).
int addLives(int count, int more);

struct LifeLoss {
    int count = 0;                    // lives left now
    bool livesLeft = false;           // what the wrong mark reports back
    std::optional<double> popupDelay; // when set: schedule the out-of-lives pop-up after this
};
// One life less. No pop-up while one is already waiting or once the board is solved.
LifeLoss loseLife(int count, bool showingDialog, bool boardSolved);

struct IconShow {
    bool shown = false;
    float delay = 0; // seconds before a shown icon fades in
    bool operator==(const IconShow&) const = default;
};
// The three icons for `count` lives: a board being built fades them in at 0.7 s,
// 0.9 s and 1.1 s; during play they change at once.
std::array<IconShow, kLives> heartIcons(int count, bool boardBuilding);

// The wobble after a change: strength 1 decaying by 0.05 a fixed step, an angle of
// strength x sin(40 t) x 20 degrees at game time t.
float wobbleDecay(float wave);
float wobbleAngle(float wave, double t);

} // namespace LifeRules
