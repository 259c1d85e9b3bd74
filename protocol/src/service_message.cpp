/*
 * Turns commands and their fields into request text, and cuts received text back into fields. The
 * request functions differ only in command and field order; BuildRequest joins the parts with
 * kFieldSeparator. SplitText searches through FindAtCharBoundary, because a separator's bytes can
 * also turn up across two neighbouring GBK characters.
 */
#include "protocol/service_message.h"

#include "protocol/gbk_chars.h"

namespace zelvor {

// Empty fields at the start or in the middle are kept, but a separator at the end adds no empty
// field: with "," as separator, "a,,b," gives "a", "" and "b".
std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> fields;
  // An empty separator would match without moving fieldStart forward, and the loop below would
  // never end.
  if (separator.empty()) {
    if (!text.empty()) fields.emplace_back(text);
    return fields;
  }
  std::size_t fieldStart = 0;
  for (std::size_t at = FindAtCharBoundary(text, separator); at != std::string_view::npos;
       at = FindAtCharBoundary(text, separator, fieldStart)) {
    fields.emplace_back(text.substr(fieldStart, at - fieldStart));
    fieldStart = at + separator.size();
  }
  if (fieldStart < text.size()) fields.emplace_back(text.substr(fieldStart));
  return fields;
}

// Keeps what stands before the first zero byte; without one, find gives npos and substr takes the
// whole payload.
std::string PayloadText(std::string_view payload) {
  return std::string(payload.substr(0, payload.find('\0')));
}

// The separator goes before each field, so a command without fields stands alone and an empty
// field still holds its place.
std::string BuildRequest(std::string_view command, const std::vector<std::string>& fields) {
  std::string request(command);
  for (const std::string& field : fields) {
    request += kFieldSeparator;
    request += field;
  }
  return request;
}

std::string HeartbeatRequest(std::string_view account) {
  return BuildRequest(kCmdHeartbeat, {std::string(account)});
}

std::string QueryListRequest(std::string_view account) {
  return BuildRequest(kCmdQueryList, {std::string(account)});
}

std::string QueryStatsRequest() { return BuildRequest(kCmdQueryStats, {}); }

std::string LoginRequest(std::string_view account, std::string_view password) {
  return BuildRequest(kCmdLogin, {std::string(account), std::string(password)});
}

std::string RegisterRequest(std::string_view account, std::string_view password,
                            std::string_view email, std::string_view nickname) {
  return BuildRequest(kCmdRegister, {std::string(account), std::string(password),
                                     std::string(email), std::string(nickname)});
}

std::string AddAddressRequest(std::string_view account, std::string_view address,
                              std::string_view endSeconds) {
  return BuildRequest(kCmdAddAddress,
                      {std::string(account), std::string(address), std::string(endSeconds)});
}

// The service reads the account last in this one request.
std::string DeleteAddressRequest(std::string_view address, std::string_view id,
                                 std::string_view account) {
  return BuildRequest(kCmdDeleteAddress,
                      {std::string(address), std::string(id), std::string(account)});
}

std::string QueryAccountRequest(std::string_view account) {
  return BuildRequest(kCmdQueryAccount, {std::string(account)});
}

}  // namespace zelvor
