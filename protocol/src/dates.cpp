#include "protocol/dates.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "date_words.h"
#include "protocol/gbk_chars.h"

namespace zelvor {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;
// The service counts from 1970-01-01 08:00:00 as a wall-clock time. Every conversion here
// is calendar arithmetic on wall-clock values, so the machine's time zone never enters it.
constexpr std::int64_t kEpochSecondOfDay = 8 * kSecondsPerHour;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr int kNumberTextDigits = 13;
// The day arithmetic of an address's end time assumes months of this length.
constexpr int kDaysCountedPerMonth = 30;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, std::int64_t& m, std::int64_t& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2);
}

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, std::int64_t m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

struct DateTime {
  std::int64_t year, month, day, hour, minute, second;
};

// Seconds of a wall-clock date-time counted from 1970-01-01 00:00:00.
std::int64_t WallClockSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * kSecondsPerHour +
         t.minute * kSecondsPerMinute + t.second;
}

DateTime DateTimeFromWallClockSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t ofDay = seconds % kSecondsPerDay;
  if (ofDay < 0) {
    ofDay += kSecondsPerDay;
    --days;
  }
  DateTime t{};
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = ofDay / kSecondsPerHour;
  t.minute = ofDay / kSecondsPerMinute % 60;
  t.second = ofDay % 60;
  return t;
}

// Full-width digits, signs, point and the ideographic space (GBK two-byte forms) become their
// ASCII forms; every other character is kept whole, so it still ends a number.
std::string WithAsciiNumberForms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (GbkCharLength(text, at) == 1) {
      out.push_back(text[at++]);
      continue;
    }
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const unsigned char trail = static_cast<unsigned char>(text[at + 1]);
    const bool fullWidthNumberChar =
        lead == 0xA3 && ((trail >= 0xB0 && trail <= 0xB9) || trail == 0xAB || trail == 0xAD ||
                         trail == 0xAE);
    if (fullWidthNumberChar) {
      out.push_back(static_cast<char>(trail - 0x80));
    } else if (lead == 0xA1 && trail == 0xA1) {
      out.push_back(' ');
    } else {
      out.append(text.substr(at, 2));
    }
    at += 2;
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t SkipDigits(const std::string& s, std::size_t at) {
  while (at < s.size() && IsDigit(s[at])) ++at;
  return at;
}

// The number in front of a text, read the way a C floating-point literal is read; 0 when
// there is none. Written out rather than left to strtod so that neither the C locale's decimal
// point nor hex and "inf" forms can change what counts.
double NumberValue(std::string_view text) {
  const std::string s = WithAsciiNumberForms(text);
  std::size_t at = 0;
  while (at < s.size() && IsCSpace(s[at])) ++at;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  const std::size_t start = at;
  std::size_t end = SkipDigits(s, at);
  std::size_t digits = end - start;
  if (end < s.size() && s[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(s, end + 1);
    digits += fractionEnd - end - 1;
    end = fractionEnd;
  }
  if (digits == 0) return 0.0;
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < s.size() && (s[exponent] == '+' || s[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = SkipDigits(s, exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  // A value beyond the range of a double is neither a number text nor a date: 0 serves.
  double value = 0.0;
  const auto result = std::from_chars(s.data() + start, s.data() + end, value);
  if (result.ec != std::errc()) return 0.0;
  return negative ? -value : value;
}

// The whole number in front of a text (a point ends it); held within 32 bits.
std::int64_t IntegerValue(std::string_view text) {
  const std::string s = WithAsciiNumberForms(text);
  std::size_t at = 0;
  while (at < s.size() && IsCSpace(s[at])) ++at;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; at < s.size() && IsDigit(s[at]); ++at) {
    value = value * 10 + (s[at] - '0');
    if (value > kLimit) value = kLimit;
  }
  return negative ? -value : value;
}

std::string NumberText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                    kNumberTextDigits);
  return std::string(text, result.ptr);
}

// Reads one to `maxDigits` decimal digits.
bool ReadField(std::string_view text, std::size_t& at, std::size_t maxDigits,
               std::int64_t& value) {
  const std::size_t start = at;
  value = 0;
  while (at < text.size() && IsDigit(text[at]) && at - start < maxDigits) {
    value = value * 10 + (text[at++] - '0');
  }
  return at > start;
}

bool ReadSeparator(std::string_view text, std::size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}

// "Y-M-D h:m:s", every field decimal, leading zeros optional, and a real date-time.
bool ParseDateTime(std::string_view text, DateTime& t) {
  std::size_t at = 0;
  const bool formed = ReadField(text, at, 4, t.year) && ReadSeparator(text, at, '-') &&
                      ReadField(text, at, 2, t.month) && ReadSeparator(text, at, '-') &&
                      ReadField(text, at, 2, t.day) && ReadSeparator(text, at, ' ') &&
                      ReadField(text, at, 2, t.hour) && ReadSeparator(text, at, ':') &&
                      ReadField(text, at, 2, t.minute) && ReadSeparator(text, at, ':') &&
                      ReadField(text, at, 2, t.second) && at == text.size();
  return formed && t.year >= kMinYear && t.year <= kMaxYear && t.month >= 1 && t.month <= 12 &&
         t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour <= 23 &&
         t.minute <= 59 && t.second <= 59;
}

}  // namespace

bool IsNumberText(std::string_view text) { return NumberText(NumberValue(text)) == text; }

std::string EpochSecondsToText(std::string_view text) {
  // Only the low 32 bits of the whole number count, read as a signed value. fmod is exact
  // here, and keeps values far outside 64 bits well defined.
  double whole = std::trunc(NumberValue(text));
  if (!std::isfinite(whole)) whole = 0.0;
  double low = std::fmod(whole, 4294967296.0);
  if (low < 0) low += 4294967296.0;
  const std::uint32_t bits = static_cast<std::uint32_t>(low);
  const std::int64_t seconds =
      bits >= 0x80000000u ? static_cast<std::int64_t>(bits) - 4294967296LL : bits;

  const DateTime t = DateTimeFromWallClockSeconds(kEpochSecondOfDay + seconds);
  std::string out = std::to_string(t.year) + kYearWord + std::to_string(t.month) + kMonthWord +
                    std::to_string(t.day) + kDayWord;
  if (t.second != 0) {
    out += std::to_string(t.hour) + kHourWord + std::to_string(t.minute) + kMinuteWord +
           std::to_string(t.second) + kSecondWord;
  } else if (t.minute != 0) {
    out += std::to_string(t.hour) + kHourWord + std::to_string(t.minute) + kMinuteWord;
  } else if (t.hour != 0) {
    out += std::to_string(t.hour) + kHourWord;
  }
  return out;
}

std::string DateTextToEpochSeconds(std::string_view text) {
  DateTime t{};
  if (!ParseDateTime(text, t)) t = DateTime{kMinYear, 1, 1, 0, 0, 0};
  // Whole seconds exactly: the difference is never taken through a fraction of days, whose
  // rounding could cost a second.
  const std::int64_t seconds = WallClockSeconds(t) - kEpochSecondOfDay;
  return NumberText(static_cast<double>(seconds));
}

ClockReading ServiceClockNow() {
  // time() counts from 1970-01-01 00:00:00 UTC, which the service's clock shows as its epoch.
  const DateTime t = DateTimeFromWallClockSeconds(static_cast<std::int64_t>(std::time(nullptr)) +
                                                  kEpochSecondOfDay);
  return ClockReading{static_cast<int>(t.year),   static_cast<int>(t.month),
                      static_cast<int>(t.day),    static_cast<int>(t.hour),
                      static_cast<int>(t.minute), static_cast<int>(t.second)};
}

std::string ComputeEndSeconds(std::string_view daysText, const ClockReading& now) {
  std::int64_t year = now.year;
  std::int64_t month = now.month;
  std::int64_t day = now.day + IntegerValue(daysText);
  if (day > kDaysCountedPerMonth) {
    day -= kDaysCountedPerMonth;
    ++month;
  }
  // A month of 13, a day past the month's end or a day of zero or less is carried into the
  // next (or previous) month and year, so the service is sent a real date.
  year += (month - 1 >= 0 ? month - 1 : month - 12) / 12;
  month = ((month - 1) % 12 + 12) % 12 + 1;
  const DateTime end = DateTimeFromWallClockSeconds(
      (DaysFromCivil(year, month, 1) + day - 1) * kSecondsPerDay);
  const std::string text = std::to_string(end.year) + "-" + std::to_string(end.month) + "-" +
                           std::to_string(end.day) + " " + std::to_string(now.hour) + ":" +
                           std::to_string(now.minute) + ":" + std::to_string(now.second);
  return DateTextToEpochSeconds(text);
}

}  // namespace zelvor
