/*
 * Keeps accounts and their addresses in SQLite and derives visit counts from stored times instead
 * of logging visits. The store's queries borrow prepared statements through Statement, whose
 * destructor returns them to the StatementCache, so an early return needs no cleanup. Deleting and
 * pruning run inside a Transaction, where RetireAddress moves a removed row's visits into the
 * counters table; GetServiceFigures adds those counters to what the live rows yield. Open must
 * succeed before the queries are used, and Close drops the memo and cached statements before the
 * connection they depend on.
 */
#include "store.h"

#include <sqlite3.h>

#include <algorithm>

#include "service_time.h"

namespace service {
namespace {

// How long SQLite keeps retrying a locked database before a call gives up; the methods below then
// report kFailed.
constexpr int kBusyTimeoutMs = 2000;

// Names, nicknames, e-mails and addresses are GBK bytes from the client: they are kept as
// blobs so that SQLite never reads them as UTF-8.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts ("
    " id INTEGER PRIMARY KEY,"
    " name BLOB NOT NULL UNIQUE,"
    " password TEXT NOT NULL,"
    " email BLOB NOT NULL,"
    " nickname BLOB NOT NULL,"
    " created INTEGER NOT NULL,"
    " last_seen INTEGER)",
    // AUTOINCREMENT: an identifier is never handed out twice, so a stale list in a client
    // cannot name some later address.
    "CREATE TABLE IF NOT EXISTS addresses ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id),"
    " address BLOB NOT NULL,"
    " end_seconds INTEGER NOT NULL,"
    " added_seconds INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS addresses_by_account ON addresses(account_id)",
    // Visits of deleted addresses, so that the totals never go backwards.
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)",
};

// These three counters belong together: the "today" count means something only beside the day it
// was gathered on, so RetireAddress writes all of them in one transaction.
constexpr char kRetiredVisits[] = "retired_visits";
constexpr char kRetiredToday[] = "retired_today";
constexpr char kRetiredDay[] = "retired_day";

// One prepared statement, borrowed from the store's cache for the length of a call and reset
// when given back; binds are 1-based as in SQLite.
class Statement {
 public:
  Statement(StatementCache& cache, const char* sql) : cache_(cache), stmt_(cache.Take(sql, slot_)) {}
  ~Statement() { cache_.Give(stmt_, slot_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ready() const { return stmt_ != nullptr; }
  Statement& Int(int index, std::int64_t value) {
    // A failed bind sticks, so calls can be chained unchecked: Step then refuses to run a
    // statement with a value missing.
    if (stmt_) bindFailed_ |= sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK;
    return *this;
  }
  Statement& Blob(int index, std::string_view value) {
    // A zero-length blob must still be a blob, not NULL: pass a valid pointer.
    static const char kEmpty = 0;
    const char* data = value.empty() ? &kEmpty : value.data();
    if (stmt_) {
      // SQLITE_TRANSIENT makes SQLite copy the bytes during the bind, so the caller's view need
      // not outlive this call.
      bindFailed_ |= sqlite3_bind_blob(stmt_, index, data, int(value.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK;
    }
    return *this;
  }
  Statement& Text(int index, std::string_view value) {
    if (stmt_) {
      bindFailed_ |= sqlite3_bind_text(stmt_, index, value.data(), int(value.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK;
    }
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() {
    if (!stmt_ || bindFailed_) return SQLITE_ERROR;
    return sqlite3_step(stmt_);
  }
  // The column readers are valid only while the last Step returned SQLITE_ROW; giving the
  // statement back ends that row.
  std::int64_t ColumnInt(int column) { return sqlite3_column_int64(stmt_, column); }
  // SQLite returns a null pointer for a zero-length blob, which becomes an empty string here. The
  // explicit size keeps embedded zero bytes.
  std::string ColumnBytes(int column) {
    const void* data = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), std::size_t(size)) : std::string();
  }

 private:
  StatementCache& cache_;
  // Must stay declared before stmt_: members initialize in this order, and Take fills the slot
  // while stmt_ is initialized. Swapped, the nullptr would overwrite the slot, and Give would
  // finalize a statement the cache still holds.
  StatementCache::Entry* slot_ = nullptr;
  sqlite3_stmt* stmt_;
  bool bindFailed_ = false;
};

// BEGIN IMMEDIATE on construction; rolls back unless committed.
class Transaction {
 public:
  // IMMEDIATE takes the write lock up front, so what is read inside the transaction cannot be
  // changed by another connection before the writes that depend on it.
  explicit Transaction(sqlite3* db) : db_(db) {
    begun_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    if (begun_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool Begun() const { return begun_; }
  bool Commit() {
    if (!begun_) return false;
    // Cleared first so that the destructor does not roll back a second time. A COMMIT that fails
    // can leave the transaction open, hence the explicit ROLLBACK below.
    begun_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

 private:
  sqlite3* db_;
  bool begun_ = false;
};

// Whole simulated visits of an address between `from` and `to`.
std::int64_t VisitsBetween(std::int64_t added, std::int64_t end, std::int64_t from,
                           std::int64_t to) {
  // Clips the window to the address's own lifetime. With added 100, end 1000, from 100 and to 400
  // the span is 300 seconds, or 5 visits; a partial minute is dropped, and a window outside the
  // lifetime gives 0.
  std::int64_t span = std::min(to, end) - std::max(from, added);
  return span > 0 ? span / kSecondsPerVisit : 0;
}

bool ReadCounter(StatementCache& statements, const char* name, std::int64_t& value) {
  Statement s(statements, "SELECT value FROM counters WHERE name = ?");
  s.Text(1, name);
  int rc = s.Step();
  if (rc == SQLITE_ROW) {
    value = s.ColumnInt(0);
    return true;
  }
  value = 0;
  // No row yet is a success with value 0, since the schema creates the table empty; only a real
  // error returns false.
  return rc == SQLITE_DONE;
}

bool WriteCounter(StatementCache& statements, const char* name, std::int64_t value) {
  Statement s(statements,
              "INSERT INTO counters(name, value) VALUES(?, ?)"
              " ON CONFLICT(name) DO UPDATE SET value = excluded.value");
  s.Text(1, name).Int(2, value);
  return s.Step() == SQLITE_DONE;
}

}  // namespace

void StatementCache::Use(sqlite3* db) {
  // Finalizes the old connection's statements before the new handle is stored; Clear also nulls
  // db_, so the assignment has to follow it.
  Clear();
  db_ = db;
}

void StatementCache::Clear() {
  // No Statement may be alive here: it would later give back a finalized statement through a slot
  // that no longer exists.
  for (auto& [sql, entry] : entries_) sqlite3_finalize(entry.stmt);
  entries_.clear();
  db_ = nullptr;
}

sqlite3_stmt* StatementCache::Take(const char* sql, Entry*& slot) {
  slot = nullptr;
  // Keyed by the SQL text, not the pointer. References to unordered_map elements survive
  // rehashing, so a slot stays valid while other texts are added. After a failed prepare the entry
  // remains without a statement, and the next call tries again.
  Entry& entry = entries_[sql];
  if (entry.inUse || !entry.stmt) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
    if (entry.inUse) return stmt;
    entry.stmt = stmt;
  }
  entry.inUse = true;
  slot = &entry;
  return entry.stmt;
}

void StatementCache::Give(sqlite3_stmt* stmt, Entry* slot) {
  if (!stmt) return;
  if (slot == nullptr) {
    sqlite3_finalize(stmt);  // the second of a text in use at once
    return;
  }
  // The result can be ignored: sqlite3_reset only repeats the error that the last step already
  // reported.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  slot->inUse = false;
}

Store::~Store() { Close(); }

void Store::Close() {
  // A new connection counts its changes from zero again, so an old memo could otherwise match by
  // chance after reopening.
  figuresMemo_ = {};
  // Comes before sqlite3_close, which refuses to close a connection that still has unfinalized
  // statements.
  statements_.Clear();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Store::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Store::LastError() const { return db_ ? sqlite3_errmsg(db_) : "database not open"; }

bool Store::Open(const std::string& path, std::string& error) {
  Close();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually supplies a handle even when opening fails; its message must be copied before
    // Close frees it. Without a handle, only the result code can be translated.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  statements_.Use(db_);
  // Write-ahead logging: a read then takes no lock on the database file and looks for no hot
  // journal, which were most of a short query's time; a commit is still on disk before its
  // reply goes out (synchronous FULL syncs the log at every commit).
  bool ok = Execute("PRAGMA foreign_keys = ON") && Execute("PRAGMA journal_mode = WAL") &&
            Execute("PRAGMA synchronous = FULL");
  for (const char* sql : kSchema) ok = ok && Execute(sql);
  if (!ok) {
    error = sqlite3_errmsg(db_);
    Close();
    return false;
  }
  return true;
}

StoreResult Store::CreateAccount(std::string_view name, std::string_view passwordRecord,
                                 std::string_view email, std::string_view nickname,
                                 std::int64_t now) {
  Statement s(statements_,
              "INSERT INTO accounts(name, password, email, nickname, created)"
              " VALUES(?, ?, ?, ?, ?)");
  s.Blob(1, name).Text(2, passwordRecord).Blob(3, email).Blob(4, nickname).Int(5, now);
  int rc = s.Step();
  if (rc == SQLITE_DONE) return StoreResult::kOk;
  // The extended code separates a taken name from other constraint failures such as NOT NULL. The
  // name is the one UNIQUE column, and the id is not supplied here.
  if (sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE) return StoreResult::kConflict;
  return StoreResult::kFailed;
}

StoreResult Store::FindAccount(std::string_view name, AccountRecord& account) {
  Statement s(statements_, "SELECT id, password, nickname FROM accounts WHERE name = ?");
  // Bound as a blob to match how it was stored: SQLite never treats a blob and a text as equal.
  // The match is therefore byte for byte, case included.
  s.Blob(1, name);
  int rc = s.Step();
  if (rc == SQLITE_DONE) return StoreResult::kNotFound;
  if (rc != SQLITE_ROW) return StoreResult::kFailed;
  account.id = s.ColumnInt(0);
  account.name = std::string(name);
  account.passwordRecord = s.ColumnBytes(1);
  account.nickname = s.ColumnBytes(2);
  return StoreResult::kOk;
}

StoreResult Store::SetPasswordRecord(std::int64_t accountId, std::string_view passwordRecord) {
  Statement s(statements_, "UPDATE accounts SET password = ? WHERE id = ?");
  s.Text(1, passwordRecord).Int(2, accountId);
  if (s.Step() != SQLITE_DONE) return StoreResult::kFailed;
  // An UPDATE counts matched rows even when the value stays the same, so zero means that no
  // account has this id.
  return sqlite3_changes(db_) ? StoreResult::kOk : StoreResult::kNotFound;
}

StoreResult Store::TouchLastSeen(std::int64_t accountId, std::int64_t now) {
  Statement s(statements_, "UPDATE accounts SET last_seen = ? WHERE id = ?");
  s.Int(1, now).Int(2, accountId);
  if (s.Step() != SQLITE_DONE) return StoreResult::kFailed;
  return sqlite3_changes(db_) ? StoreResult::kOk : StoreResult::kNotFound;
}

StoreResult Store::GetAccountFigures(std::int64_t accountId, std::int64_t now,
                                     AccountFigures& figures) {
  Statement s(statements_,
              "SELECT COALESCE(SUM(end_seconds > ?), 0), COUNT(*)"
              " FROM addresses WHERE account_id = ?");
  // An end equal to now counts as ended: ends of 50, 100 and 150 at now 100 give active 1 and
  // total 3. An aggregate returns a row even without addresses, so an unknown account yields zeros
  // and kOk.
  s.Int(1, now).Int(2, accountId);
  if (s.Step() != SQLITE_ROW) return StoreResult::kFailed;
  figures.active = s.ColumnInt(0);
  figures.total = s.ColumnInt(1);
  return StoreResult::kOk;
}

StoreResult Store::ListAddresses(std::int64_t accountId, std::vector<AddressRecord>& rows) {
  Statement s(statements_,
              "SELECT id, address, end_seconds, added_seconds FROM addresses"
              " WHERE account_id = ? ORDER BY id");
  s.Int(1, accountId);
  rows.clear();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    AddressRecord row;
    row.id = s.ColumnInt(0);
    row.address = s.ColumnBytes(1);
    row.endSeconds = s.ColumnInt(2);
    row.addedSeconds = s.ColumnInt(3);
    rows.push_back(std::move(row));
  }
  // On kFailed, rows may hold the part of the list read before the error.
  return rc == SQLITE_DONE ? StoreResult::kOk : StoreResult::kFailed;
}

StoreResult Store::AddAddress(std::int64_t accountId, std::string_view address,
                              std::int64_t endSeconds, std::int64_t now, std::int64_t quota,
                              std::int64_t& id) {
  Statement s(statements_,
              "INSERT INTO addresses(account_id, address, end_seconds, added_seconds)"
              " SELECT ?1, ?2, ?3, ?4"
              " WHERE (SELECT COUNT(*) FROM addresses"
              "        WHERE account_id = ?1 AND end_seconds > ?4) < ?5");
  s.Int(1, accountId).Blob(2, address).Int(3, endSeconds).Int(4, now).Int(5, quota);
  if (s.Step() != SQLITE_DONE) return StoreResult::kFailed;
  // The WHERE clause let no row through: with quota 3 and three addresses ending after now, 3 < 3
  // is false. Ended addresses take up no quota, and id is left untouched.
  if (sqlite3_changes(db_) == 0) return StoreResult::kConflict;
  id = sqlite3_last_insert_rowid(db_);
  return StoreResult::kOk;
}

bool Store::RetireAddress(std::int64_t addressId, std::int64_t added, std::int64_t end,
                          std::int64_t now) {
  std::int64_t today = DayStart(now);
  std::int64_t retired = 0, retiredToday = 0, retiredDay = 0;
  if (!ReadCounter(statements_, kRetiredVisits, retired) ||
      !ReadCounter(statements_, kRetiredToday, retiredToday) ||
      !ReadCounter(statements_, kRetiredDay, retiredDay)) {
    return false;
  }
  // The stored count belongs to an earlier day, so today's starts afresh; the new day is written
  // with it below.
  if (retiredDay != today) retiredToday = 0;
  // If the day began at 1000, an address added at 400 and ending at 5000 retires at 1300 with 900
  // / 60 = 15 visits in all, 300 / 60 = 5 of them today.
  retired += VisitsBetween(added, end, added, now);
  retiredToday += VisitsBetween(added, end, today, now);

  Statement remove(statements_, "DELETE FROM addresses WHERE id = ?");
  remove.Int(1, addressId);
  return remove.Step() == SQLITE_DONE && WriteCounter(statements_, kRetiredVisits, retired) &&
         WriteCounter(statements_, kRetiredToday, retiredToday) &&
         WriteCounter(statements_, kRetiredDay, today);
}

StoreResult Store::DeleteAddress(std::int64_t accountId, std::int64_t addressId,
                                 std::int64_t now) {
  // Declared before the statements so that it is destroyed after them; every return short of
  // Commit rolls back, leaving both the address and the counters as they were.
  Transaction transaction(db_);
  if (!transaction.Begun()) return StoreResult::kFailed;

  Statement find(statements_,
                 "SELECT added_seconds, end_seconds FROM addresses"
                 " WHERE id = ? AND account_id = ?");
  find.Int(1, addressId).Int(2, accountId);
  int rc = find.Step();
  if (rc == SQLITE_DONE) return StoreResult::kNotFound;
  if (rc != SQLITE_ROW) return StoreResult::kFailed;
  if (!RetireAddress(addressId, find.ColumnInt(0), find.ColumnInt(1), now)) {
    return StoreResult::kFailed;
  }
  return transaction.Commit() ? StoreResult::kOk : StoreResult::kFailed;
}

StoreResult Store::PruneEndedAddresses(std::int64_t accountId, std::int64_t now,
                                       std::int64_t keep) {
  Transaction transaction(db_);
  if (!transaction.Begun()) return StoreResult::kFailed;
  Statement old(statements_,
                "SELECT id, added_seconds, end_seconds FROM addresses"
                " WHERE account_id = ? AND end_seconds <= ?"
                " ORDER BY end_seconds DESC, id DESC LIMIT -1 OFFSET ?");
  // Skips the `keep` most recently ended rows; LIMIT -1 means no limit and is there because OFFSET
  // needs a LIMIT. With ends 10, 20, 30, 40 and keep 2, rows 40 and 30 stay while 20 and 10 go. A
  // negative keep acts as 0.
  old.Int(1, accountId).Int(2, now).Int(3, std::max<std::int64_t>(keep, 0));
  struct Ended {
    std::int64_t id, added, end;
  };
  std::vector<Ended> ended;
  int rc;
  // Collects the rows before deleting, so that the query is not walking the table while
  // RetireAddress removes rows from it.
  while ((rc = old.Step()) == SQLITE_ROW) {
    ended.push_back({old.ColumnInt(0), old.ColumnInt(1), old.ColumnInt(2)});
  }
  if (rc != SQLITE_DONE) return StoreResult::kFailed;
  if (ended.empty()) return StoreResult::kOk;
  for (const Ended& e : ended) {
    // Each call rereads the counters and so builds on the previous one's writes; one failure
    // undoes the whole batch.
    if (!RetireAddress(e.id, e.added, e.end, now)) return StoreResult::kFailed;
  }
  return transaction.Commit() ? StoreResult::kOk : StoreResult::kFailed;
}

StoreResult Store::GetServiceFigures(std::int64_t now, ServiceFigures& figures) {
  // Each read of the database takes and drops a lock on its shared index, two system calls
  // that cost more than the whole query; the figures are the same until the second turns or
  // something is written, and every login window asks for them.
  if (!db_) return StoreResult::kFailed;
  const std::int64_t changes = sqlite3_total_changes64(db_);
  if (figuresMemo_.valid && figuresMemo_.now == now && figuresMemo_.changes == changes) {
    figures = figuresMemo_.figures;
    return StoreResult::kOk;
  }
  std::int64_t today = DayStart(now);
  Statement users(statements_, "SELECT COUNT(*) FROM accounts");
  if (users.Step() != SQLITE_ROW) return StoreResult::kFailed;
  figures.users = users.ColumnInt(0);

  // The same arithmetic as VisitsBetween, per row, in SQL.
  Statement pages(statements_,
                  "SELECT COUNT(*),"
                  " COALESCE(SUM(MAX(0, MIN(?1, end_seconds) - added_seconds) / ?3), 0),"
                  " COALESCE(SUM(MAX(0, MIN(?1, end_seconds) - MAX(?2, added_seconds)) / ?3), 0)"
                  " FROM addresses");
  // Division happens per row before summing, so two addresses of 90 seconds each count 1 + 1 = 2
  // visits, not 180 / 60 = 3. This keeps the totals in step with what RetireAddress would store.
  pages.Int(1, now).Int(2, today).Int(3, kSecondsPerVisit);
  if (pages.Step() != SQLITE_ROW) return StoreResult::kFailed;
  figures.pages = pages.ColumnInt(0);
  figures.totalVisits = pages.ColumnInt(1);
  figures.visitsToday = pages.ColumnInt(2);

  std::int64_t retired = 0, retiredToday = 0, retiredDay = 0;
  if (!ReadCounter(statements_, kRetiredVisits, retired) ||
      !ReadCounter(statements_, kRetiredToday, retiredToday) ||
      !ReadCounter(statements_, kRetiredDay, retiredDay)) {
    return StoreResult::kFailed;
  }
  figures.totalVisits += retired;
  // The day counter is reset only by the next retirement, so a count left from an earlier day must
  // be skipped here.
  if (retiredDay == today) figures.visitsToday += retiredToday;
  // Stored only after every read has succeeded, so a failure is never remembered.
  figuresMemo_ = {true, now, changes, figures};
  return StoreResult::kOk;
}

}  // namespace service
