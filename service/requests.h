// Answers one request text of one connection. The protocol carries no session token:
// requests name their account in clear. So each connection remembers the account that last
// logged in on it, and requests for any other account are refused as "log in first".
//
// A login or a registration needs a password hash, which is slow on purpose. Such a request
// is answered in two steps: StartRequest does the cheap checks and the database reads and
// hands back the hash to compute; any thread may run DoPasswordWork; FinishRequest, on the
// thread that owns the store, writes and answers. HandleRequest does all three in a row.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "password.h"
#include "store.h"

namespace service {

constexpr std::int64_t kDefaultQuota = 10;

struct ServiceSettings {
  std::int64_t quota = kDefaultQuota;  // active addresses per account
  PasswordCost passwordCost;
};

struct Session {
  bool loggedIn = false;
  std::int64_t accountId = 0;
  std::string account;
};

// A password hash a request waits for: no store and no session, so it may run anywhere.
struct PasswordWork {
  enum class Kind { kNewRecord, kVerify };
  Kind kind = Kind::kNewRecord;
  std::string password;
  std::string storedRecord;  // kVerify
  PasswordCost cost;
  // Results. kNewRecord: `succeeded` once `newRecord` is made. kVerify: `succeeded` when
  // the password matched; `newRecord` then holds the stored record's replacement if it was
  // of an older kind or cost.
  bool succeeded = false;
  std::string newRecord;

  // What the request needs again when it is finished.
  std::string command;
  std::vector<std::string> fields;
  std::int64_t accountId = 0;
  std::string displayName;
};

void DoPasswordWork(PasswordWork& work);

struct RequestOutcome {
  enum class Log { kNone, kRefusal, kFault };
  const char* name = "";  // of the request, for the log ("login"); empty when unknown
  bool answered = false;  // the heartbeat and unknown requests get no reply
  std::string reply;      // GBK reply text when answered
  // Refusals come from what a peer sent, so the log may thin them out; faults are ours.
  // The line names the request and the reason, never a text the peer sent.
  Log log = Log::kNone;
  std::string logLine;
  bool waitsForPassword = false;  // then `work` is to be done and finished
  PasswordWork work;
};

RequestOutcome StartRequest(Store& store, const ServiceSettings& settings, Session& session,
                            std::string_view text, std::int64_t now);
RequestOutcome FinishRequest(Store& store, const ServiceSettings& settings, Session& session,
                             PasswordWork&& done, std::int64_t now);
RequestOutcome HandleRequest(Store& store, const ServiceSettings& settings, Session& session,
                             std::string_view text, std::int64_t now);

}  // namespace service
