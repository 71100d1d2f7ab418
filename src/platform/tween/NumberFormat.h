// Whole numbers as the counters show them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// 1234567 -> "1,234,567", -1234 -> "-1,234".
std::string withThousands(std::int64_t value, char separator = ',');

} // namespace platform
