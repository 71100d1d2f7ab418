// What a rewarded video is for.
#pragma once

#include <cstdint>

enum class UserReward : std::int32_t {
    None = 0,                   // no video pending
    Get1Life = 1,               // the out-of-lives dialog
    Open3Cell = 2,              // a hint or the coin multiplier
    GetDailyReward = 3,
    GetFreeMuseum = 4,          // every video offered through AdManager::DelayedCall
    GetVisiterMovieReward = 5,
    BonusPlay = 6,
};
