// The date and number texts against the C library's reading of the same text: where our
// reader accepts, strtod, strtol, sscanf, timegm and gmtime_r agree with it.
//
// Where they differ on purpose (inputs left out of the comparison):
//  - our readers take the GBK full-width digits, signs and point, and the ideographic space;
//    the C library reads ASCII only;
//  - strtod also reads hexadecimal, "inf", "nan" and the locale's decimal point; we read none
//    of them, so the locale cannot change what a text means; a value beyond a double's range
//    is 0 for us and infinity for strtod (neither is a date);
//  - the day count stops at 32 bits (held at +-2147483647), strtol's at a long's;
//  - a date text is exactly "Y-M-D h:m:s" with 1-4 digits of year and 1-2 of the rest, and
//    a year from 100 to 9999; sscanf's %d would also skip white space and take signs, and a
//    space in its format matches any run of white space.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "protocol/dates.h"

namespace {

constexpr std::int64_t kEpochSecondOfDay = 8 * 3600;  // the service counts from 08:00
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// 2016-05-03 14:05:09 on the service's clock.
constexpr zelvor::ClockReading kNow{2016, 5, 3, 14, 5, 9};

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// Texts strtod reads in ways we do not (see above), and the end of its text.
bool StrtodReadsAsWeDo(std::string_view text) {
  constexpr std::string_view kOtherForms("xXiInN\0", 7);
  return IsAscii(text) && text.find_first_of(kOtherForms) == std::string_view::npos;
}

std::string NumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.13g", value);
  return text;
}

void CheckNumberText(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const bool cSays = !text.empty() && end == text.c_str() + text.size() &&
                     std::isfinite(value) && NumberText(value) == text;
  FUZZ_CHECK(zelvor::IsNumberText(text) == cSays);
}

// The runs of digits in a text.
std::vector<long long> Numbers(std::string_view text) {
  std::vector<long long> numbers;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] < '0' || text[at] > '9') {
      ++at;
      continue;
    }
    long long n = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      n = n * 10 + (text[at] - '0');
    }
    numbers.push_back(n);
  }
  return numbers;
}

// The low 32 bits of the whole number, signed, on the service's clock; trailing zero parts
// of the time left out.
void CheckEpochSecondsText(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return;
  double low = std::fmod(std::trunc(value), 4294967296.0);
  if (low < 0) low += 4294967296.0;
  const auto bits = static_cast<std::uint32_t>(low);
  const std::int64_t seconds = bits >= 0x80000000u ? std::int64_t(bits) - 4294967296LL : bits;
  const std::time_t clock = static_cast<std::time_t>(seconds + kEpochSecondOfDay);
  std::tm t{};
  FUZZ_CHECK(gmtime_r(&clock, &t) != nullptr);
  std::vector<long long> expected{t.tm_year + 1900LL, t.tm_mon + 1LL, t.tm_mday + 0LL};
  const long long time[] = {t.tm_hour, t.tm_min, t.tm_sec};
  const int parts = t.tm_sec ? 3 : t.tm_min ? 2 : t.tm_hour ? 1 : 0;
  expected.insert(expected.end(), time, time + parts);
  FUZZ_CHECK(Numbers(zelvor::EpochSecondsToText(text)) == expected);
}

// The C library's seconds of a date text on the service's clock; false when it reads none or
// the date does not exist.
bool CSeconds(const std::string& text, bool& canonical, std::string& seconds) {
  std::tm t{};
  int consumed = -1;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday,
                  &t.tm_hour, &t.tm_min, &t.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size())) {
    return false;
  }
  char form[96];
  std::snprintf(form, sizeof form, "%d-%d-%d %d:%d:%d", t.tm_year, t.tm_mon, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  canonical = text == form;
  const std::tm asRead = t;
  if (t.tm_year < kMinYear || t.tm_year > kMaxYear || t.tm_mon < 1 || t.tm_mon > 12 ||
      t.tm_mday < 1 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 59 || t.tm_hour < 0 ||
      t.tm_min < 0 || t.tm_sec < 0) {
    return false;
  }
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  const std::time_t clock = timegm(&t);
  // timegm carries a day past the month's end into the next month: such a date is not real.
  if (t.tm_mday != asRead.tm_mday || t.tm_mon != asRead.tm_mon - 1) return false;
  seconds = NumberText(static_cast<double>(clock - kEpochSecondOfDay));
  return true;
}

void CheckDateText(const std::string& text, const std::string& refused) {
  const std::string ours = zelvor::DateTextToEpochSeconds(text);
  bool canonical = false;
  std::string theirs;
  const bool cReads = CSeconds(text, canonical, theirs);
  // What we accept, C reads the same way.
  if (ours != refused) FUZZ_CHECK(cReads && ours == theirs);
  // What C reads in the plain form, we accept.
  if (cReads && canonical) FUZZ_CHECK(ours == theirs);
}

void CheckDayCount(const std::string& text) {
  const long days = std::strtol(text.c_str(), nullptr, 10);
  const long held = days > INT32_MAX ? INT32_MAX : days < -INT32_MAX ? -INT32_MAX : days;
  FUZZ_CHECK(zelvor::ComputeEndSeconds(text, kNow) ==
             zelvor::ComputeEndSeconds(std::to_string(held), kNow));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string refused = zelvor::DateTextToEpochSeconds("");
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckDateText(text, refused);
  if (IsAscii(text)) CheckDayCount(text);
  if (StrtodReadsAsWeDo(text)) {
    CheckNumberText(text);
    CheckEpochSecondsText(text);
  } else {
    // Still run on any bytes: the sanitizers watch them.
    zelvor::IsNumberText(text);
    zelvor::EpochSecondsToText(text);
  }
  return 0;
}
