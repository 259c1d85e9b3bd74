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

bool ParseNumber(const char* text, long long low, long long high, long long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: zelvor-service [--address A] [--port N] [--db FILE] [--quota N]\n"
         "  --address A  dotted IPv4 address to listen on (default 127.0.0.1)\n"
         "  --port N     TCP port (default 9001; 0 picks a free one)\n"
         "  --db FILE    SQLite database (default $XDG_DATA_HOME/zelvor-service/service.db)\n"
         "  --quota N    addresses one account may have worked at once (default 10)\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      options.showHelp = true;
      continue;
    }
    if (flag != "--address" && flag != "--port" && flag != "--db" && flag != "--quota") {
      error = "unknown option " + flag;
      return false;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    long long number = 0;
    if (flag == "--address") {
      options.server.address = value;
    } else if (flag == "--db") {
      options.databasePath = value;
    } else if (flag == "--port") {
      if (!ParseNumber(value, 0, 65535, number)) {
        error = "--port wants 0 to 65535";
        return false;
      }
      options.server.port = int(number);
    } else {
      if (!ParseNumber(value, 0, kMaxQuota, number)) {
        error = "--quota wants 0 to " + std::to_string(kMaxQuota);
        return false;
      }
      options.server.settings.quota = number;
    }
  }
  return true;
}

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
  for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    std::string folder = file.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create " + folder + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace service
