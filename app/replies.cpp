#include "replies.h"

#include "protocol/service_message.h"

namespace zelvor {
namespace {

using Fields = std::vector<std::string>;

// Fields are numbered from 1.
std::string Field(const Fields& fields, size_t number) {
  return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
}

AccountFigures FiguresOf(const Fields& fields) {
  return {Field(fields, 3), Field(fields, 4), Field(fields, 6)};
}

// The replies that carry a status in field 2, each with the one status that means success;
// any other status is the service's own words for the user.
struct StatusReply {
  const char* command;
  const char* successStatus;
};

const StatusReply kStatusReplies[] = {
    {kCmdRegister, kStatusOk},
    {kCmdLogin, kStatusOk},
    {kCmdQueryList, kStatusListInfo},
    {kCmdAddAddress, kStatusAdded},
    {kCmdQueryAccount, kStatusOk},
    {kCmdDeleteAddress, kStatusOk},
};

const char* SuccessStatusOf(const std::string& command) {
  for (const StatusReply& reply : kStatusReplies) {
    if (command == reply.command) return reply.successStatus;
  }
  return nullptr;
}

}  // namespace

Reply ParseReply(std::string_view text) {
  const Fields fields = SplitText(text, kFieldSeparator);
  const std::string command = Field(fields, 1);
  if (command == kCmdQueryStats) {
    return ServiceStatistics{Field(fields, 2), Field(fields, 3), Field(fields, 4), Field(fields, 5)};
  }
  const char* success = SuccessStatusOf(command);
  if (!success) return IgnoredReply{};
  const std::string status = Field(fields, 2);
  if (status != success) return ServiceWords{status};
  if (command == kCmdRegister) return RegistrationAccepted{status};
  if (command == kCmdLogin) return LoginAccepted{FiguresOf(fields)};
  if (command == kCmdQueryList) return AddressListRows{PrepareAddressRows(Field(fields, 3))};
  if (command == kCmdQueryAccount) return FiguresOf(fields);
  return AddressesChanged{};  // an add or a delete
}

bool operator==(const AccountFigures& a, const AccountFigures& b) {
  return a.nickname == b.nickname && a.offlineCount == b.offlineCount &&
         a.remainingCount == b.remainingCount;
}

bool operator==(const ServiceStatistics& a, const ServiceStatistics& b) {
  return a.users == b.users && a.pages == b.pages && a.visits == b.visits &&
         a.dailyVisits == b.dailyVisits;
}

bool operator==(const IgnoredReply&, const IgnoredReply&) { return true; }
bool operator==(const ServiceWords& a, const ServiceWords& b) { return a.text == b.text; }
bool operator==(const RegistrationAccepted& a, const RegistrationAccepted& b) {
  return a.text == b.text;
}
bool operator==(const LoginAccepted& a, const LoginAccepted& b) { return a.figures == b.figures; }
bool operator==(const AddressListRows& a, const AddressListRows& b) { return a.rows == b.rows; }
bool operator==(const AddressesChanged&, const AddressesChanged&) { return true; }

}  // namespace zelvor
