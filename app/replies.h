// The service's replies in the client's own terms. ParseReply turns one reply text into a
// small value saying what it means; acting on it is the reply dispatcher's part. Parsing
// touches no window, so it runs on the reply thread and in tests alike.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address_list.h"

namespace zelvor {

// An account's figures, from a login or account reply: fields 3, 4 and 6 (field 5 is not
// shown anywhere).
struct AccountFigures {
  std::string nickname;
  std::string offlineCount;
  std::string remainingCount;
};

// The service's public statistics: fields 2 to 5 of the statistics reply.
struct ServiceStatistics {
  std::string users;
  std::string pages;
  std::string visits;
  std::string dailyVisits;
};

// A reply the client does not act on.
struct IgnoredReply {};
// A refusal, or any status shown to the user as the service wrote it.
struct ServiceWords {
  std::string text;
};
// The registration was accepted; `text` is the status, shown to the user as well.
struct RegistrationAccepted {
  std::string text;
};
struct LoginAccepted {
  AccountFigures figures;
};
// The account's address list, its rows ready to be shown.
struct AddressListRows {
  std::vector<AddressRow> rows;
};
// An address was added or deleted: the list and the figures shown are out of date.
struct AddressesChanged {};

using Reply = std::variant<IgnoredReply, ServiceWords, RegistrationAccepted, LoginAccepted,
                           AddressListRows, AddressesChanged, AccountFigures, ServiceStatistics>;

// What one reply text (GBK, fields separated by "っ") says. Fields a reply lacks read as
// empty texts.
Reply ParseReply(std::string_view text);

bool operator==(const AccountFigures& a, const AccountFigures& b);
bool operator==(const ServiceStatistics& a, const ServiceStatistics& b);
bool operator==(const IgnoredReply&, const IgnoredReply&);
bool operator==(const ServiceWords& a, const ServiceWords& b);
bool operator==(const RegistrationAccepted& a, const RegistrationAccepted& b);
bool operator==(const LoginAccepted& a, const LoginAccepted& b);
bool operator==(const AddressListRows& a, const AddressListRows& b);
bool operator==(const AddressesChanged&, const AddressesChanged&);

}  // namespace zelvor
