// Points in time as the client speaks them: whole seconds since the wall-clock time
// 1970-01-01 08:00:00 in UTC+8, which is the same instant as the Unix epoch. So the count
// is plain Unix time; only calendar days are taken in UTC+8, the service's own zone.
#pragma once
#include <cstdint>
#include <ctime>

namespace service {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kZoneOffsetSeconds = 8 * 3600;

inline std::int64_t ServiceNow() { return std::int64_t(std::time(nullptr)); }

// The start of the calendar day (in UTC+8) that holds `seconds`.
inline std::int64_t DayStart(std::int64_t seconds) {
  std::int64_t rest = (seconds + kZoneOffsetSeconds) % kSecondsPerDay;
  if (rest < 0) rest += kSecondsPerDay;
  return seconds - rest;
}

}  // namespace service
