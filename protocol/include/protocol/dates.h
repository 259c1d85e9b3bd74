// Dates exchanged with the service: whole seconds counted from 1970-01-01 08:00:00, a fixed
// wall-clock epoch (midnight in UTC+8), independent of the machine's time zone.
// Texts are GBK.
#pragma once
#include <string>
#include <string_view>

namespace zelvor {

// True when the text is exactly the "%.13g" form of its own number value.
bool IsNumberText(std::string_view text);
// "2016年5月3日14时5分9秒" for 1462255509 (trailing zero parts left out).
std::string EpochSecondsToText(std::string_view text);
// "2016-5-3 14:5:9" -> "1462255509"; an invalid text gives the seconds of 0100-01-01 00:00:00.
std::string DateTextToEpochSeconds(std::string_view text);

// A broken-down wall-clock time.
struct ClockReading {
  int year, month, day, hour, minute, second;
};
// Now, as the wall clock of the service's zone (UTC+8) shows it, whatever the machine's own
// zone: the end time sent to the service is read on that clock.
ClockReading ServiceClockNow();

// End time, in seconds text, of an address to be visited for `daysText` days from `now`.
std::string ComputeEndSeconds(std::string_view daysText, const ClockReading& now);
inline std::string ComputeEndSeconds(std::string_view daysText) {
  return ComputeEndSeconds(daysText, ServiceClockNow());
}

}  // namespace zelvor
