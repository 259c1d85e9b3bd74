/*
 * Turns the command line into Options and works out where the database goes by default.
 * ParseOptions leaves databasePath empty when no --db is given; main then asks DefaultDatabasePath
 * for a path and has MakeParentFolders create the folders above it. Failures come back as a false
 * result with a message in `error`, and printing is left to the caller.
 */
#include "options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace service {
namespace {

constexpr char kDataFolder[] = "zelvor-service";
constexpr char kDatabaseFile[] = "service.db";
constexpr long long kMaxQuota = 100000;
// A process has a limited number of descriptors; far more connections than this would
// only fail at accept.
constexpr long long kMaxConnections = 4096;
constexpr long long kMaxDeadlineSeconds = 7 * 24 * 3600;

// Accepts a whole decimal number within low..high, both ends included, and leaves `value`
// untouched on failure.
bool ParseNumber(const char* text, long long low, long long high, long long& value) {
  // strtoll reads an empty text as 0 with `end` at the terminator, so without this test "" would
  // pass wherever 0 is in range.
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would look
  // like a bad number.
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

}  // namespace

// Flags and defaults are written out by hand here, so a change to either must be repeated in this
// text.
const char* UsageText() {
  return "usage: zelvor-service [--address A] [--port N] [--db FILE] [--quota N]\n"
         "                     [--max-connections N] [--idle-seconds N] [--message-seconds N]\n"
         "                     [--backlog-seconds N] [--trace]\n"
         "  --address A  dotted IPv4 address to listen on (default 127.0.0.1)\n"
         "  --port N     TCP port (default 9001; 0 picks a free one)\n"
         "  --db FILE    SQLite database (default $XDG_DATA_HOME/zelvor-service/service.db)\n"
         "  --quota N    addresses one account may have worked at once (default 10)\n"
         "  --max-connections N  connections at once; a newcomer then displaces the one\n"
         "                       idle longest (default 256)\n"
         "  --idle-seconds N     close a connection that sends no request for N s (1800)\n"
         "  --message-seconds N  close a connection whose message is unfinished after N s (30)\n"
         "  --backlog-seconds N  close a connection that leaves its replies unread, over\n"
         "                       64 KiB, for N s (30)\n"
         "  --trace              log a line per request: its name and the account\n";
}

// Reads the arguments from left to right, and a repeated flag overwrites its earlier value. On
// failure the options read so far stay set, so the caller must not use them.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  using std::chrono::seconds;
  ServerConfig& server = options.server;
  // Flags that take a number: the range it must lie in and where it goes.
  struct NumberFlag {
    const char* flag;
    long long low, high;
    // Called only with a value already inside low..high, which is why the casts to int below lose
    // nothing: the largest is 65535.
    void (*store)(ServerConfig&, long long);
  };
  static const NumberFlag kNumberFlags[] = {
      {"--port", 0, 65535, [](ServerConfig& s, long long v) { s.port = int(v); }},
      {"--quota", 0, kMaxQuota, [](ServerConfig& s, long long v) { s.settings.quota = v; }},
      {"--max-connections", 1, kMaxConnections,
       [](ServerConfig& s, long long v) { s.maxConnections = int(v); }},
      {"--idle-seconds", 1, kMaxDeadlineSeconds,
       [](ServerConfig& s, long long v) { s.idleLimit = seconds(v); }},
      {"--message-seconds", 1, kMaxDeadlineSeconds,
       [](ServerConfig& s, long long v) { s.messageLimit = seconds(v); }},
      {"--backlog-seconds", 1, kMaxDeadlineSeconds,
       [](ServerConfig& s, long long v) { s.backlogLimit = seconds(v); }},
  };
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      options.showHelp = true;
      // Reading goes on after --help, so a bad option later in the line still fails.
      continue;
    }
    if (flag == "--trace") {
      server.traceRequests = true;
      continue;
    }
    const NumberFlag* number = nullptr;
    for (const NumberFlag& f : kNumberFlags) {
      if (flag == f.flag) number = &f;
    }
    // From here on `number` is null only for --address and --db, which the branches below handle
    // before it is dereferenced.
    if (!number && flag != "--address" && flag != "--db") {
      error = "unknown option " + flag;
      return false;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: "--db --trace" names a file
    // "--trace" and turns no tracing on.
    const char* value = argv[++i];
    long long parsed = 0;
    if (flag == "--address") {
      server.address = value;
    } else if (flag == "--db") {
      options.databasePath = value;
    } else if (ParseNumber(value, number->low, number->high, parsed)) {
      number->store(server, parsed);
    } else {
      error = flag + " wants " + std::to_string(number->low) + " to " +
              std::to_string(number->high);
      return false;
    }
  }
  return true;
}

// An XDG_DATA_HOME that is not an absolute path is passed over in favour of HOME: with
// HOME=/home/u the result is /home/u/.local/share/zelvor-service/service.db. Empty when neither
// can be used.
std::string DefaultDatabasePath() {
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    return std::string();
  }
  return base + "/" + kDataFolder + "/" + kDatabaseFile;
}

bool MakeParentFolders(const std::string& file, std::string& error) {
  // Starts at 1 to skip the root slash. Each later slash ends one folder, parents first:
  // "/a/b/c.db" makes "/a", then "/a/b", and leaves the file itself alone.
  for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    std::string folder = file.substr(0, slash);
    // A folder that already exists is no error and keeps its mode; new ones are open to their
    // owner only.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + folder + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace service
