// Money, fame and fatigue are int32 fields of the records; sums that would pass the int32 range
// stop at its ends instead of wrapping round to the other sign.
#pragma once

#include <cstdint>

inline int32_t saturating_add(int32_t value, int64_t amount) {
    int64_t sum = (int64_t)value + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return (int32_t)sum;
}

// A double truncated toward zero as a conversion to int does, but stopping at the int32 ends
// (and 0 for a NaN) where the conversion would be undefined.
inline int32_t saturating_int(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return (int32_t)value;
}

inline int32_t clamp_to(int64_t value, int64_t low, int64_t high) {
    return (int32_t)(value < low ? low : value > high ? high : value);
}
