// Dates shown in the address list and the end time sent with a new address. ctest also runs
// these under other TZ values: none of the conversions may depend on the machine's zone.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "protocol/dates.h"

namespace zelvor {
namespace {

// The seconds of 0100-01-01 00:00:00, what an invalid date text gives.
const char kInvalidDateSeconds[] = "-59011488000";

TEST(Dates, IsNumberText) {
  struct Case { const char* text; bool number; };
  const Case cases[] = {
      {"12", true},   {"0", true},      {"-3", true},     {"1.5", true},
      {"1462255509", true},             {"1e+20", true},  {"012", false},
      {"1.50", false}, {"1e5", false},  {"abc", false},   {"", false},
      {" 12", false}, {"12 ", false},   {"+12", false},   {"12abc", false},
      {"１２", false},  // full-width digits: value 12, but not the text "12"
      {"0x10", false}, {"inf", false},  {"1e999", false}, {"12345678901234", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
}

TEST(Dates, EpochSecondsToText) {
  struct Case { const char* seconds; const char* text; };
  const Case cases[] = {
      {"1462255509", "2016年5月3日14时5分9秒"},
      {"12", "1970年1月1日8时0分12秒"},
      {"0", "1970年1月1日8时"},
      {"300", "1970年1月1日8时5分"},
      {"-28800", "1970年1月1日"},
      {"86400", "1970年1月2日8时"},
      {"12.9", "1970年1月1日8时0分12秒"},          // truncated toward zero
      {"-12.9", "1970年1月1日7时59分48秒"},
      {"１２", "1970年1月1日8时0分12秒"},          // full-width forms read as ASCII
      {"－１２", "1970年1月1日7时59分48秒"},
      {"4294967308", "1970年1月1日8时0分12秒"},    // 2^32 + 12: only the low 32 bits count
      {"2147483648", "1901年12月14日4时45分52秒"},  // read as signed
      {"abc", "1970年1月1日8时"},
      {"1e300", "1970年1月1日8时"},
  };
  for (const Case& c : cases) EXPECT_EQ(EpochSecondsToText(c.seconds), c.text) << c.seconds;
}

TEST(Dates, DateTextToEpochSeconds) {
  struct Case { const char* text; const char* seconds; };
  const Case cases[] = {
      {"2016-5-3 14:5:9", "1462255509"},
      {"2016-05-03 14:05:09", "1462255509"},
      {"1970-01-01 08:00:00", "0"},
      {"1970-1-1 0:0:0", "-28800"},
      {"2016-2-29 0:0:0", "1456675200"},
      {"9999-12-31 23:59:59", "253402271999"},
      {"0100-01-01 00:00:00", kInvalidDateSeconds},
      {"2015-2-29 0:0:0", kInvalidDateSeconds},
      {"1900-2-29 0:0:0", kInvalidDateSeconds},
      {"2016-13-1 0:0:0", kInvalidDateSeconds},
      {"2016-4-31 0:0:0", kInvalidDateSeconds},
      {"2016-0-1 0:0:0", kInvalidDateSeconds},
      {"99-1-1 0:0:0", kInvalidDateSeconds},
      {"2016-1-1 24:0:0", kInvalidDateSeconds},
      {"2016-1-1 0:60:0", kInvalidDateSeconds},
      {"2016-1-1", kInvalidDateSeconds},
      {"2016-1-1 0:0:0 ", kInvalidDateSeconds},
      {"2016-1-001 0:0:0", kInvalidDateSeconds},
      {"", kInvalidDateSeconds},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTextToEpochSeconds(c.text), c.seconds) << c.text;
}

TEST(Dates, ComputeEndSeconds) {
  struct Case { ClockReading now; const char* days; const char* endText; };
  const Case cases[] = {
      {{2016, 5, 20, 10, 0, 0}, "15", "2016-6-5 10:0:0"},
      {{2016, 5, 16, 23, 59, 59}, "15", "2016-6-1 23:59:59"},
      {{2016, 5, 10, 7, 8, 9}, "15", "2016-5-25 7:8:9"},
      {{2016, 5, 10, 7, 8, 9}, "abc", "2016-5-10 7:8:9"},      // no number: today
      {{2016, 5, 10, 7, 8, 9}, "１５", "2016-5-25 7:8:9"},     // full-width digits
      {{2016, 5, 10, 7, 8, 9}, "15.9", "2016-5-25 7:8:9"},     // a point ends the number
      {{2016, 5, 10, 7, 8, 9}, "45", "2016-6-25 7:8:9"},       // one subtraction of 30 only
      {{2016, 1, 31, 7, 8, 9}, "0", "2016-2-1 7:8:9"},         // months count as 30 days
      // Texts that are not real dates are carried over to the date they stand for.
      {{2016, 12, 20, 1, 2, 3}, "15", "2017-1-5 1:2:3"},       // month 13
      {{2016, 5, 10, 1, 2, 3}, "60", "2016-7-10 1:2:3"},       // 40 June
      {{2016, 3, 10, 1, 2, 3}, "51", "2016-5-1 1:2:3"},        // 31 April
      {{2015, 2, 20, 1, 2, 3}, "10", "2015-3-2 1:2:3"},        // 30 February
      {{2016, 2, 20, 1, 2, 3}, "10", "2016-3-1 1:2:3"},        // 30 February, leap year
      {{2016, 3, 5, 1, 2, 3}, "-5", "2016-2-29 1:2:3"},        // day 0
      {{2016, 1, 5, 1, 2, 3}, "-40", "2015-11-26 1:2:3"},      // day -35
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeEndSeconds(c.days, c.now), DateTextToEpochSeconds(c.endText))
        << c.endText;
  }
  EXPECT_EQ(ComputeEndSeconds("15", ClockReading{2016, 5, 20, 10, 0, 0}), "1465092000");
  // Far beyond the last year the service knows: the invalid-date value, not a wrap-around.
  EXPECT_EQ(ComputeEndSeconds("2147483647", ClockReading{2016, 5, 20, 10, 0, 0}),
            kInvalidDateSeconds);
}

// "Now" is read on the service's clock (UTC+8) whatever the machine's zone, so the end time
// is the same instant everywhere. A day back never meets the 30-day rule: "-1" ends exactly
// one day before now, and the service's seconds are those of time().
TEST(Dates, EndTimeIsReadOnTheServiceClock) {
  const long long before = static_cast<long long>(std::time(nullptr));
  const long long end = std::stoll(ComputeEndSeconds("-1"));
  const long long after = static_cast<long long>(std::time(nullptr));
  EXPECT_GE(end, before - 86400);
  EXPECT_LE(end, after - 86400);
}

}  // namespace
}  // namespace zelvor
