// The words between the numbers of a date as the client shows it, "2016年5月3日14时5分9秒".
// GBK, like every text of the protocol; they live in protocol_texts.cpp with the others.
#pragma once

namespace zelvor {

extern const char kYearWord[];    // "年"
extern const char kMonthWord[];   // "月"
extern const char kDayWord[];     // "日"
extern const char kHourWord[];    // "时"
extern const char kMinuteWord[];  // "分"
extern const char kSecondWord[];  // "秒"

}  // namespace zelvor
