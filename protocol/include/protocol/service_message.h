// Texts spoken with the service: building requests and splitting replies.
// Every text is GBK bytes. Fields are separated by "っ" (A4 C3), address-list rows by
// "\r\n" and row columns by "ゅ" (A4 E5); a separator only counts at a character boundary.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelvor {

extern const char kFieldSeparator[];   // "っ"
extern const char kRowSeparator[];     // "\r\n"
extern const char kColumnSeparator[];  // "ゅ"

// Splits a GBK text. Two separators in a row give an empty field, a leading separator an
// empty first field; a trailing separator adds no field; an empty text gives no fields.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The text of a received payload: its bytes up to the first zero byte.
std::string PayloadText(std::string_view payload);

// A request: the command word, then each field behind a field separator.
std::string BuildRequest(std::string_view command, const std::vector<std::string>& fields);

// Command words (replies carry the same word in field 1).
extern const char kCmdHeartbeat[];      // "&心跳包"
extern const char kCmdQueryList[];      // "&查询离线网页"
extern const char kCmdQueryStats[];     // "&查询界面信息"
extern const char kCmdLogin[];          // "&用户登陆"
extern const char kCmdRegister[];       // "&用户注册"
extern const char kCmdAddAddress[];     // "&添加网址"
extern const char kCmdDeleteAddress[];  // "&删除网址"
extern const char kCmdQueryAccount[];   // "&查询账号信息"

std::string HeartbeatRequest(std::string_view account);
std::string QueryListRequest(std::string_view account);
std::string QueryStatsRequest();
std::string LoginRequest(std::string_view account, std::string_view password);
std::string RegisterRequest(std::string_view account, std::string_view password,
                            std::string_view email, std::string_view nickname);
std::string AddAddressRequest(std::string_view account, std::string_view address,
                              std::string_view endSeconds);
std::string DeleteAddressRequest(std::string_view address, std::string_view id,
                                 std::string_view account);
std::string QueryAccountRequest(std::string_view account);

// Status texts of replies.
extern const char kStatusOk[];          // "成功"
extern const char kStatusListInfo[];    // "离线网页信息"
extern const char kStatusAdded[];       // "添加成功"

}  // namespace zelvor
