// Answers one request text of one connection. The protocol carries no session token:
// requests name their account in clear. So each connection remembers the account that last
// logged in on it, and requests for any other account are refused as "log in first".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "store.h"

namespace service {

constexpr std::int64_t kDefaultQuota = 10;

struct ServiceSettings {
  std::int64_t quota = kDefaultQuota;  // active addresses per account
};

struct Session {
  bool loggedIn = false;
  std::int64_t accountId = 0;
  std::string account;
};

struct RequestOutcome {
  bool answered = false;  // the heartbeat and unknown requests get no reply
  std::string reply;      // GBK reply text when answered
  std::string logLine;    // what to log (refusals, heartbeats); empty for none. Never a password.
};

RequestOutcome HandleRequest(Store& store, const ServiceSettings& settings, Session& session,
                             std::string_view text, std::int64_t now);

}  // namespace service
