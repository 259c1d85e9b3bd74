// The service's database: accounts and their web addresses in one SQLite file, so that
// nothing is lost across restarts. Every statement binds its values; no text from a client
// is ever pasted into SQL.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace service {

struct AccountRecord {
  std::int64_t id = 0;
  std::string name;
  std::string passwordRecord;
  std::string nickname;
};

struct AddressRecord {
  std::int64_t id = 0;
  std::string address;
  std::int64_t endSeconds = 0;
  std::int64_t addedSeconds = 0;
};

struct AccountFigures {
  std::int64_t active = 0;  // addresses whose end lies in the future
  std::int64_t total = 0;   // every address the account holds, ended ones included
};

struct ServiceFigures {
  std::int64_t users = 0;
  std::int64_t pages = 0;
  std::int64_t totalVisits = 0;
  std::int64_t visitsToday = 0;
};

// How often the service counts one simulated visit of an address that is being worked.
// Visits are arithmetic on the database's own times: the service never contacts an address.
constexpr std::int64_t kSecondsPerVisit = 60;

enum class StoreResult { kOk, kNotFound, kConflict, kFailed };

// The statements of one database connection, each prepared once: parsing and planning a
// statement costs more than running any of the service's queries on it.
class StatementCache {
 public:
  StatementCache() = default;
  ~StatementCache() { Clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  struct Entry {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };

  void Use(sqlite3* db);  // forgets the statements of the previous connection
  void Clear();
  // The statement for the text, ready to bind and step, or nullptr when it does not prepare.
  // `slot` is the entry it goes back to. A statement still in use (taken and not given back)
  // is not handed out twice: such a call gets a fresh one and no slot, and the fresh one is
  // finalized when given back.
  sqlite3_stmt* Take(const char* sql, Entry*& slot);
  // Resets the statement and clears its binds, so that it holds no lock meanwhile.
  void Give(sqlite3_stmt* stmt, Entry* slot);

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Entry> entries_;
};

class Store {
 public:
  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens (creating when missing) the database file and its tables.
  bool Open(const std::string& path, std::string& error);
  void Close();

  // kConflict when the name is taken.
  StoreResult CreateAccount(std::string_view name, std::string_view passwordRecord,
                            std::string_view email, std::string_view nickname,
                            std::int64_t now);
  StoreResult FindAccount(std::string_view name, AccountRecord& account);
  StoreResult SetPasswordRecord(std::int64_t accountId, std::string_view passwordRecord);
  StoreResult TouchLastSeen(std::int64_t accountId, std::int64_t now);

  StoreResult GetAccountFigures(std::int64_t accountId, std::int64_t now,
                                AccountFigures& figures);
  StoreResult ListAddresses(std::int64_t accountId, std::vector<AddressRecord>& rows);
  // Adds only while the account has fewer than `quota` active addresses (kConflict else),
  // checked and inserted in one statement.
  StoreResult AddAddress(std::int64_t accountId, std::string_view address,
                         std::int64_t endSeconds, std::int64_t now, std::int64_t quota,
                         std::int64_t& id);
  // kNotFound unless the address exists and belongs to the account. Its visits so far stay
  // in the service's totals.
  StoreResult DeleteAddress(std::int64_t accountId, std::int64_t addressId, std::int64_t now);
  // An account's list holds its working addresses and, of the ended ones, only the `keep`
  // that ended last: the older ones are removed, their visits kept in the totals.
  StoreResult PruneEndedAddresses(std::int64_t accountId, std::int64_t now, std::int64_t keep);

  StoreResult GetServiceFigures(std::int64_t now, ServiceFigures& figures);

  // The last SQLite error message, for the log.
  std::string LastError() const;

 private:
  bool Execute(const char* sql);
  // Removes one address (already known to exist) inside the caller's transaction, moving its
  // visits so far into the retired counters.
  bool RetireAddress(std::int64_t addressId, std::int64_t added, std::int64_t end,
                     std::int64_t now);

  sqlite3* db_ = nullptr;
  StatementCache statements_;
  // The last figures given, with the second they were for and the count of rows this
  // connection had changed by then: the service is its database's one writer, so equal
  // counts mean nothing was written since.
  struct FiguresMemo {
    bool valid = false;
    std::int64_t now = 0;
    std::int64_t changes = 0;
    ServiceFigures figures;
  } figuresMemo_;
};

}  // namespace service
