// Points in time as the client speaks them: whole seconds since 1970-01-01 08:00:00, the
// midnight of that day in UTC+8, whatever this machine's own zone is.
#pragma once
#include <cstdint>
#include <ctime>

namespace service {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kEpochOffsetSeconds = 8 * 3600;

inline std::int64_t ServiceNow() { return std::int64_t(std::time(nullptr)) + kEpochOffsetSeconds; }

// The start of the calendar day (in UTC+8) that holds `seconds`.
inline std::int64_t DayStart(std::int64_t seconds) {
  std::int64_t rest = seconds % kSecondsPerDay;
  if (rest < 0) rest += kSecondsPerDay;
  return seconds - rest;
}

}  // namespace service
