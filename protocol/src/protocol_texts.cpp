// Every GBK text of the protocol library, and nothing else: this one file is compiled with
// the GBK execution character set, so the code around it builds with any compiler.
#include "date_words.h"
#include "protocol/service_message.h"

namespace zelvor {

const char kFieldSeparator[] = "っ";
const char kRowSeparator[] = "\r\n";
const char kColumnSeparator[] = "ゅ";

const char kCmdHeartbeat[] = "&心跳包";
const char kCmdQueryList[] = "&查询离线网页";
const char kCmdQueryStats[] = "&查询界面信息";
const char kCmdLogin[] = "&用户登陆";
const char kCmdRegister[] = "&用户注册";
const char kCmdAddAddress[] = "&添加网址";
const char kCmdDeleteAddress[] = "&删除网址";
const char kCmdQueryAccount[] = "&查询账号信息";

const char kStatusOk[] = "成功";
const char kStatusListInfo[] = "离线网页信息";
const char kStatusAdded[] = "添加成功";

const char kYearWord[] = "年";
const char kMonthWord[] = "月";
const char kDayWord[] = "日";
const char kHourWord[] = "时";
const char kMinuteWord[] = "分";
const char kSecondWord[] = "秒";

}  // namespace zelvor
