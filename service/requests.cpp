#include "requests.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "password.h"
#include "protocol/gbk_chars.h"
#include "protocol/service_message.h"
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

RequestOutcome Refuse(const Request& r, const char* text, const std::string& why) {
  RequestOutcome out = Reply(BuildRequest(r.command, {text}));
  out.log = RequestOutcome::Log::kRefusal;
  out.logLine = std::string("refused ") + r.name + ": " + why;
  return out;
}

RequestOutcome Fault(const Request& r, const std::string& why) {
  RequestOutcome out = Reply(BuildRequest(r.command, {kTextServiceFault}));
  out.log = RequestOutcome::Log::kFault;
  out.logLine = std::string("failed ") + r.name + ": " + why;
  return out;
}

RequestOutcome Fault(const Request& r, Store& store) {
  return Fault(r, "database error: " + store.LastError());
}

std::string AccountNumber(std::int64_t id) { return "account #" + std::to_string(id); }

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

// An address's identifier is its row number in plain decimal digits, as the client keeps it.
std::string AddressIdText(std::int64_t id) { return std::to_string(id); }

bool ParseAddressId(std::string_view text, std::int64_t& id) {
  if (text.empty() || text[0] == '-' || text[0] == '0') return false;
  return ParseSeconds(text, id);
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

RequestOutcome WaitFor(PasswordWork::Kind kind, const Request& r, const ServiceSettings& settings,
                       std::string password) {
  RequestOutcome out;
  out.waitsForPassword = true;
  out.work.kind = kind;
  out.work.password = std::move(password);
  out.work.cost = settings.passwordCost;
  out.work.command = r.command;
  out.work.fields = r.fields;
  return out;
}

// The separator's own bytes inside an account name, even across two characters, are what
// a name ending in a lone lead byte leaves after swallowing the separator and the start of
// the password. The two cannot be told apart, and such a name would store the password.
bool HoldsSeparatorBytes(std::string_view field) {
  return field.find(zelvor::kFieldSeparator) != std::string_view::npos;
}

RequestOutcome OnRegister(Store& store, const ServiceSettings& settings, Session&,
                          const Request& r, std::int64_t) {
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
  if (HoldsSeparatorBytes(account)) {
    return Refuse(r, kTextMalformedRequest, "separator bytes inside the account name");
  }
  // A taken name is refused before any hashing: the hash is the expensive part.
  AccountRecord existing;
  switch (store.FindAccount(account, existing)) {
    case StoreResult::kNotFound:
      return WaitFor(PasswordWork::Kind::kNewRecord, r, settings, password);
    case StoreResult::kOk:
      return Refuse(r, kTextAccountTaken, "account name taken");
    default:
      return Fault(r, store);
  }
}

RequestOutcome FinishRegister(Store& store, const Request& r, const PasswordWork& done,
                              std::int64_t now) {
  if (!done.succeeded) return Fault(r, "no password record could be made");
  // Another connection may have taken the name while the hash was computed.
  switch (store.CreateAccount(r.Field(0), done.newRecord, r.Field(2), r.Field(3), now)) {
    case StoreResult::kOk:
      return Reply(BuildRequest(r.command, {zelvor::kStatusOk}));
    case StoreResult::kConflict:
      return Refuse(r, kTextAccountTaken, "account name taken");
    default:
      return Fault(r, store);
  }
}

RequestOutcome OnLogin(Store& store, const ServiceSettings& settings, Session&,
                       const Request& r, std::int64_t) {
  if (r.fields.size() > 2) return Refuse(r, kTextMalformedRequest, "too many fields");
  const std::string& account = r.Field(0);
  if (account.empty()) return Refuse(r, kTextAccountEmpty, "empty account");
  if (account.size() > kMaxAccountBytes || r.Field(1).size() > kMaxPasswordBytes) {
    return Refuse(r, kTextTooLong, "field too long");
  }
  if (HoldsSeparatorBytes(account)) {
    return Refuse(r, kTextMalformedRequest, "separator bytes inside the account name");
  }
  AccountRecord record;
  switch (store.FindAccount(account, record)) {
    case StoreResult::kOk:
      break;
    case StoreResult::kNotFound:
      return Refuse(r, kTextAccountUnknown, "no such account");
    default:
      return Fault(r, store);
  }
  RequestOutcome out = WaitFor(PasswordWork::Kind::kVerify, r, settings, r.Field(1));
  out.work.storedRecord = std::move(record.passwordRecord);
  out.work.accountId = record.id;
  out.work.displayName = DisplayName(record);
  return out;
}

RequestOutcome FinishLogin(Store& store, const ServiceSettings& settings, Session& session,
                           const Request& r, const PasswordWork& done, std::int64_t now) {
  if (!done.succeeded) {
    return Refuse(r, kTextWrongPassword, "wrong password for " + AccountNumber(done.accountId));
  }
  RequestOutcome out;
  if (!AccountReply(store, settings, r, done.accountId, done.displayName, now, out)) {
    return Fault(r, store);
  }
  session.loggedIn = true;
  session.accountId = done.accountId;
  session.account = r.Field(0);
  // The login stands even when the better record cannot be stored: the old one still works.
  if (!done.newRecord.empty() &&
      store.SetPasswordRecord(done.accountId, done.newRecord) != StoreResult::kOk) {
    out.log = RequestOutcome::Log::kFault;
    out.logLine = "password record of " + AccountNumber(done.accountId) +
                  " not renewed: " + store.LastError();
  }
  return out;
}

RequestOutcome RefuseForeign(const Request& r, std::string_view account) {
  return Refuse(r, kTextLoginFirst,
                "the account is not logged in on this connection");
}

RequestOutcome OnQueryList(Store& store, const ServiceSettings& settings, Session& session,
                           const Request& r, std::int64_t now) {
  if (r.fields.size() > 1) return Refuse(r, kTextMalformedRequest, "too many fields");
  if (!IsSessionAccount(session, r.Field(0))) return RefuseForeign(r, r.Field(0));
  std::vector<AddressRecord> rows;
  if (store.PruneEndedAddresses(session.accountId, now, settings.quota) != StoreResult::kOk ||
      store.ListAddresses(session.accountId, rows) != StoreResult::kOk) {
    return Fault(r, store);
  }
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
    return Refuse(r, kTextEndTimeInvalid, "end seconds not a time to come");
  }
  if (store.PruneEndedAddresses(session.accountId, now, settings.quota) != StoreResult::kOk) {
    return Fault(r, store);
  }
  std::int64_t id = 0;
  switch (store.AddAddress(session.accountId, address, end, now, settings.quota, id)) {
    case StoreResult::kOk:
      return Reply(BuildRequest(r.command, {zelvor::kStatusAdded}));
    case StoreResult::kConflict:
      return Refuse(r, kTextQuotaFull, "quota reached for " + AccountNumber(session.accountId));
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
    return Refuse(r, kTextAddressIdUnknown, "not an address identifier");
  }
  switch (store.DeleteAddress(session.accountId, id, now)) {
    case StoreResult::kOk:
      return Reply(BuildRequest(r.command, {zelvor::kStatusOk}));
    case StoreResult::kNotFound:
      return Refuse(r, kTextAddressIdUnknown,
                    "address not held by " + AccountNumber(session.accountId));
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
    out.log = RequestOutcome::Log::kRefusal;
    out.logLine = "ignored heartbeat: the account is not logged in on this connection";
  } else if (store.TouchLastSeen(session.accountId, now) != StoreResult::kOk) {
    out.log = RequestOutcome::Log::kFault;
    out.logLine = "heartbeat of " + AccountNumber(session.accountId) +
                  " not recorded: " + store.LastError();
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

// What the client sends is GBK from a text box: a field that is not, or that ends in a
// lone lead byte, was made by something else, and none of it is kept or echoed.
bool AllWellFormed(const Request& r) {
  for (const std::string& field : r.fields) {
    if (!zelvor::IsWellFormedGbk(field)) return false;
  }
  return true;
}

Request SplitRequest(std::string_view text) {
  std::vector<std::string> fields = zelvor::SplitText(text, zelvor::kFieldSeparator);
  Request request;
  if (fields.empty()) return request;
  request.command = std::move(fields[0]);
  request.fields.assign(std::make_move_iterator(fields.begin() + 1),
                        std::make_move_iterator(fields.end()));
  return request;
}

const Route* FindRoute(const std::string& command) {
  for (const Route& route : kRoutes) {
    if (command == route.command) return &route;
  }
  return nullptr;
}

}  // namespace

void DoPasswordWork(PasswordWork& work) {
  work.newRecord.clear();
  if (work.kind == PasswordWork::Kind::kNewRecord) {
    work.succeeded = HashPassword(work.password, work.newRecord, work.cost);
  } else {
    work.succeeded = VerifyPassword(work.password, work.storedRecord);
    if (work.succeeded && RecordNeedsRenewal(work.storedRecord, work.cost) &&
        !HashPassword(work.password, work.newRecord, work.cost)) {
      work.newRecord.clear();
    }
  }
  // The clear password has served; it should not linger in a queue.
  work.password.assign(work.password.size(), '\0');
  work.password.clear();
}

RequestOutcome StartRequest(Store& store, const ServiceSettings& settings, Session& session,
                            std::string_view text, std::int64_t now) {
  Request request = SplitRequest(text);
  RequestOutcome out;
  const Route* route = FindRoute(request.command);
  if (!route) {
    // The text of an unknown request may be anything, a password behind a mangled
    // separator included: only its size is told.
    out.log = RequestOutcome::Log::kRefusal;
    out.logLine = "ignored an unknown request of " + std::to_string(text.size()) + " bytes";
    return out;
  }
  request.name = route->name;
  if (!AllWellFormed(request)) {
    if (route->handler == OnHeartbeat) {
      out.log = RequestOutcome::Log::kRefusal;
      out.logLine = "ignored heartbeat: not well-formed GBK";
    } else {
      out = Refuse(request, kTextMalformedRequest, "not well-formed GBK");
    }
  } else {
    out = route->handler(store, settings, session, request, now);
  }
  out.name = route->name;
  return out;
}

RequestOutcome FinishRequest(Store& store, const ServiceSettings& settings, Session& session,
                             PasswordWork&& done, std::int64_t now) {
  Request request;
  request.command = std::move(done.command);
  request.fields = std::move(done.fields);
  const Route* route = FindRoute(request.command);
  request.name = route ? route->name : "";
  RequestOutcome out = done.kind == PasswordWork::Kind::kNewRecord
                           ? FinishRegister(store, request, done, now)
                           : FinishLogin(store, settings, session, request, done, now);
  out.name = request.name;
  return out;
}

RequestOutcome HandleRequest(Store& store, const ServiceSettings& settings, Session& session,
                             std::string_view text, std::int64_t now) {
  RequestOutcome out = StartRequest(store, settings, session, text, now);
  if (!out.waitsForPassword) return out;
  DoPasswordWork(out.work);
  return FinishRequest(store, settings, session, std::move(out.work), now);
}

}  // namespace service
