// The callback a rewarded video runs once it has been watched to its reward and closed.
#pragma once

#include "services/UserReward.h"

#include <functional>

using GetUserRewardDelegate = std::function<void(UserReward)>;
