#include "requests.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "password.h"
#include "protocol/gbk_chars.h"
#include "protocol/service_message.h"
#include "service_log.h"
#include "service_texts.h"
#include "service_time.h"

namespace service {
namespace {

using zelvor::BuildRequest;

// Generous for anything a person types into the client; they keep rows and replies small.
constexpr std::size_t kMaxAccountBytes = 64;
constexpr std::size_t kMaxPasswordBytes = 128;
constexpr std::size_t kMaxEmailBytes = 128;
constexpr std::size_t kMaxNicknameBytes = 64;
constexpr std::size_t kMaxAddressBytes = 1024;
// The client reads list times as 32-bit seconds.
constexpr std::int64_t kLatestEndSeconds = INT32_MAX;

struct Request {
  const char* name = "";  // for the log, which should read without a GBK terminal
  std::string command;
  std::vector<std::string> fields;  // after the command word
  // A missing field reads as empty: a trailing empty field does not survive splitting.
  const std::string& Field(std::size_t i) const {
    static const std::string kEmpty;
    return i < fields.size() ? fields[i] : kEmpty;
  }
};

RequestOutcome Reply(std::string text) {
  RequestOutcome out;
  out.answered = true;
  out.reply = std::move(text);
  return out;
}

RequestOutcome Refuse(const Request& r, const char* text, std::string why) {
  RequestOutcome out = Reply(BuildRequest(r.command, {text}));
  out.logLine = std::string("refused ") + r.name + ": " + why;
  return out;
}

RequestOutcome Fault(const Request& r, Store& store) {
  return Refuse(r, kTextServiceFault, "database error: " + store.LastError());
}

// Looked for the way the client splits rows and columns: at character boundaries only.
bool ContainsSeparator(std::string_view text, std::string_view separator) {
  return zelvor::FindAtCharBoundary(text, separator) != std::string_view::npos;
}

// A plain decimal integer of at most 18 digits, optionally negative.
bool ParseSeconds(std::string_view text, std::int64_t& value) {
  std::size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits == 0 || digits > 18) return false;
  for (std::size_t i = text.size() - digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  value = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return true;
}

std::string AddressIdText(std::int64_t id) { return kAddressIdPrefix + std::to_string(id); }

bool ParseAddressId(std::string_view text, std::int64_t& id) {
  std::string_view prefix = kAddressIdPrefix;
  if (text.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = text.substr(prefix.size());
  if (digits.empty() || digits[0] == '-') return false;
  return ParseSeconds(digits, id);
}

// Account requests only act for the account that logged in on this connection.
bool IsSessionAccount(const Session& session, std::string_view account) {
  return session.loggedIn && session.account == account;
}

std::string DisplayName(const AccountRecord& account) {
  return account.nickname.empty() ? account.name : account.nickname;
}

// "成功っnickっactiveっtotalっremaining", shared by the login and account replies.
bool AccountReply(Store& store, const ServiceSettings& settings, const Request& r,
                  std::int64_t accountId, const std::string& displayName, std::int64_t now,
                  RequestOutcome& out) {
  AccountFigures figures;
  if (store.GetAccountFigures(accountId, now, figures) != StoreResult::kOk) return false;
  std::int64_t remaining = std::max<std::int64_t>(0, settings.quota - figures.active);
  out = Reply(BuildRequest(r.command, {zelvor::kStatusOk, displayName,
                                       std::to_string(figures.active),
                                       std::to_string(figures.total),
                                       std::to_string(remaining)}));
  return true;
}

RequestOutcome OnRegister(Store& store, const ServiceSettings&, Session&, const Request& r,
                          std::int64_t now) {
  if (r.fields.size() > 4) return Refuse(r, kTextMalformedRequest, "too many fields");
  const std::string& account = r.Field(0);
  const std::string& password = r.Field(1);
  const std::string& email = r.Field(2);
  const std::string& nickname = r.Field(3);
  if (account.empty()) return Refuse(r, kTextAccountEmpty, "empty account");
  if (password.empty()) return Refuse(r, kTextPasswordEmpty, "empty password");
  if (account.size() > kMaxAccountBytes || password.size() > kMaxPasswordBytes ||
      email.size() > kMaxEmailBytes || nickname.size() > kMaxNicknameBytes) {
    return Refuse(r, kTextTooLong, "field too long");
  }
  std::string record;
  if (!HashPassword(password, record)) {
    return Refuse(r, kTextServiceFault, "no random bytes for a salt");
  }
  switch (store.CreateAccount(account, record, email, nickname, now)) {
    case StoreResult::kOk:
      return Reply(BuildRequest(r.command, {zelvor::kStatusOk}));
    case StoreResult::kConflict:
      return Refuse(r, kTextAccountTaken, "account '" + LogSafe(account) + "' exists");
    default:
      return Fault(r, store);
  }
}

RequestOutcome OnLogin(Store& store, const ServiceSettings& settings, Session& session,
                       const Request& r, std::int64_t now) {
  if (r.fields.size() > 2) return Refuse(r, kTextMalformedRequest, "too many fields");
  const std::string& account = r.Field(0);
  if (account.empty()) return Refuse(r, kTextAccountEmpty, "empty account");
  if (account.size() > kMaxAccountBytes || r.Field(1).size() > kMaxPasswordBytes) {
    return Refuse(r, kTextTooLong, "field too long");
  }
  AccountRecord record;
  switch (store.FindAccount(account, record)) {
    case StoreResult::kOk:
      break;
    case StoreResult::kNotFound:
      return Refuse(r, kTextAccountUnknown, "no account '" + LogSafe(account) + "'");
    default:
      return Fault(r, store);
  }
  if (!VerifyPassword(r.Field(1), record.passwordRecord)) {
    return Refuse(r, kTextWrongPassword, "wrong password for '" + LogSafe(account) + "'");
  }
  RequestOutcome out;
  if (!AccountReply(store, settings, r, record.id, DisplayName(record), now, out)) {
    return Fault(r, store);
  }
  session.loggedIn = true;
  session.accountId = record.id;
  session.account = account;
  out.logLine = "login '" + LogSafe(account) + "'";
  return out;
}

RequestOutcome RefuseForeign(const Request& r, std::string_view account) {
  return Refuse(r, kTextLoginFirst,
                "account '" + LogSafe(account) + "' is not logged in on this connection");
}

RequestOutcome OnQueryList(Store& store, const ServiceSettings&, Session& session,
                           const Request& r, std::int64_t now) {
  if (r.fields.size() > 1) return Refuse(r, kTextMalformedRequest, "too many fields");
  if (!IsSessionAccount(session, r.Field(0))) return RefuseForeign(r, r.Field(0));
  std::vector<AddressRecord> rows;
  if (store.ListAddresses(session.accountId, rows) != StoreResult::kOk) return Fault(r, store);
  std::string list;
  for (const AddressRecord& row : rows) {
    if (!list.empty()) list += zelvor::kRowSeparator;
    std::int64_t days = (row.endSeconds - row.addedSeconds + kSecondsPerDay / 2) / kSecondsPerDay;
    const std::string columns[] = {
        AddressIdText(row.id), row.address, std::to_string(row.endSeconds),
        std::to_string(std::max<std::int64_t>(days, 0)) + kTextDaysSuffix,
        row.endSeconds > now ? kTextStatusWorking : kTextStatusEnded};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
      if (i > 0) list += zelvor::kColumnSeparator;
      list += columns[i];
    }
  }
  std::string reply = BuildRequest(r.command, {zelvor::kStatusListInfo, list});
  // An empty last field would vanish in splitting; one more separator keeps field 3 present
  // (and empty), so the client clears its list instead of reading a missing field.
  if (list.empty()) reply += zelvor::kFieldSeparator;
  return Reply(std::move(reply));
}

RequestOutcome OnAddAddress(Store& store, const ServiceSettings& settings, Session& session,
                            const Request& r, std::int64_t now) {
  // A fourth field means the address itself held the field separator.
  if (r.fields.size() > 3) return Refuse(r, kTextAddressMalformed, "too many fields");
  if (!IsSessionAccount(session, r.Field(0))) return RefuseForeign(r, r.Field(0));
  const std::string& address = r.Field(1);
  if (address.empty()) return Refuse(r, kTextAddressEmpty, "empty address");
  if (address.size() > kMaxAddressBytes) return Refuse(r, kTextTooLong, "address too long");
  // Either separator inside an address would cut its list row apart in the client.
  if (ContainsSeparator(address, zelvor::kColumnSeparator) ||
      ContainsSeparator(address, "\r") || ContainsSeparator(address, "\n")) {
    return Refuse(r, kTextAddressMalformed, "separator inside the address");
  }
  std::int64_t end = 0;
  if (!ParseSeconds(r.Field(2), end) || end <= now || end > kLatestEndSeconds) {
    return Refuse(r, kTextEndTimeInvalid, "end seconds '" + LogSafe(r.Field(2)) + "'");
  }
  std::int64_t id = 0;
  switch (store.AddAddress(session.accountId, address, end, now, settings.quota, id)) {
    case StoreResult::kOk:
      return Reply(BuildRequest(r.command, {zelvor::kStatusAdded}));
    case StoreResult::kConflict:
      return Refuse(r, kTextQuotaFull, "quota reached for '" + LogSafe(session.account) + "'");
    default:
      return Fault(r, store);
  }
}

RequestOutcome OnDeleteAddress(Store& store, const ServiceSettings&, Session& session,
                               const Request& r, std::int64_t now) {
  if (r.fields.size() > 3) return Refuse(r, kTextMalformedRequest, "too many fields");
  // The account comes last here; the address text is only what the client showed, the
  // identifier decides.
  const std::string& account = r.Field(2);
  if (!IsSessionAccount(session, account)) return RefuseForeign(r, account);
  std::int64_t id = 0;
  if (!ParseAddressId(r.Field(1), id)) {
    return Refuse(r, kTextAddressIdUnknown, "address id '" + LogSafe(r.Field(1)) + "'");
  }
  switch (store.DeleteAddress(session.accountId, id, now)) {
    case StoreResult::kOk:
      return Reply(BuildRequest(r.command, {zelvor::kStatusOk}));
    case StoreResult::kNotFound:
      return Refuse(r, kTextAddressIdUnknown,
                    "address id '" + LogSafe(r.Field(1)) + "' not held by '" +
                        LogSafe(account) + "'");
    default:
      return Fault(r, store);
  }
}

RequestOutcome OnQueryAccount(Store& store, const ServiceSettings& settings, Session& session,
                              const Request& r, std::int64_t now) {
  if (r.fields.size() > 1) return Refuse(r, kTextMalformedRequest, "too many fields");
  if (!IsSessionAccount(session, r.Field(0))) return RefuseForeign(r, r.Field(0));
  AccountRecord record;
  if (store.FindAccount(session.account, record) != StoreResult::kOk) return Fault(r, store);
  RequestOutcome out;
  if (!AccountReply(store, settings, r, record.id, DisplayName(record), now, out)) {
    return Fault(r, store);
  }
  return out;
}

RequestOutcome OnQueryStats(Store& store, const ServiceSettings&, Session&, const Request& r,
                            std::int64_t now) {
  ServiceFigures figures;
  if (store.GetServiceFigures(now, figures) != StoreResult::kOk) return Fault(r, store);
  return Reply(BuildRequest(r.command, {std::to_string(figures.users),
                                        std::to_string(figures.pages),
                                        std::to_string(figures.totalVisits),
                                        std::to_string(figures.visitsToday)}));
}

// Recorded, never answered: the client reads no reply to it.
RequestOutcome OnHeartbeat(Store& store, const ServiceSettings&, Session& session,
                           const Request& r, std::int64_t now) {
  RequestOutcome out;
  const std::string& account = r.Field(0);
  if (r.fields.size() > 1 || !IsSessionAccount(session, account)) {
    out.logLine = "ignored heartbeat for '" + LogSafe(account) + "': not logged in here";
  } else if (store.TouchLastSeen(session.accountId, now) != StoreResult::kOk) {
    out.logLine = "heartbeat for '" + LogSafe(account) + "' not recorded: " + store.LastError();
  } else {
    out.logLine = "heartbeat '" + LogSafe(account) + "'";
  }
  return out;
}

using Handler = RequestOutcome (*)(Store&, const ServiceSettings&, Session&, const Request&,
                                   std::int64_t);

struct Route {
  const char* command;
  const char* name;
  Handler handler;
};

const Route kRoutes[] = {
    {zelvor::kCmdRegister, "register", OnRegister},
    {zelvor::kCmdLogin, "login", OnLogin},
    {zelvor::kCmdQueryList, "address list", OnQueryList},
    {zelvor::kCmdAddAddress, "add address", OnAddAddress},
    {zelvor::kCmdDeleteAddress, "delete address", OnDeleteAddress},
    {zelvor::kCmdQueryAccount, "account", OnQueryAccount},
    {zelvor::kCmdQueryStats, "statistics", OnQueryStats},
    {zelvor::kCmdHeartbeat, "heartbeat", OnHeartbeat},
};

}  // namespace

RequestOutcome HandleRequest(Store& store, const ServiceSettings& settings, Session& session,
                             std::string_view text, std::int64_t now) {
  std::vector<std::string> fields = zelvor::SplitText(text, zelvor::kFieldSeparator);
  RequestOutcome out;
  if (fields.empty()) {
    out.logLine = "ignored an empty request";
    return out;
  }
  Request request;
  request.command = std::move(fields[0]);
  request.fields.assign(std::make_move_iterator(fields.begin() + 1),
                        std::make_move_iterator(fields.end()));
  for (const Route& route : kRoutes) {
    if (request.command == route.command) {
      request.name = route.name;
      return route.handler(store, settings, session, request, now);
    }
  }
  // Nothing the client would understand can be said to an unknown command.
  out.logLine = "ignored unknown request '" + LogSafe(request.command.substr(0, 40)) + "'";
  return out;
}

}  // namespace service
