// zelvor-service: the reference service the client talks to. Accounts and their web
// addresses live in SQLite; the service only counts simulated visits and never contacts an
// address it stores.
#include <cstdio>
#include <string>

#include "options.h"
#include "server.h"
#include "service_log.h"
#include "store.h"

int main(int argc, char** argv) {
  service::Options options;
  std::string error;
  if (!service::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zelvor-service: %s\n%s", error.c_str(), service::UsageText());
    return 2;
  }
  if (options.showHelp) {
    std::fputs(service::UsageText(), stdout);
    return 0;
  }
  std::string path = options.databasePath;
  if (path.empty()) {
    path = service::DefaultDatabasePath();
    if (path.empty()) {
      std::fprintf(stderr, "zelvor-service: no HOME or XDG_DATA_HOME; give --db FILE\n");
      return 2;
    }
    if (!service::MakeParentFolders(path, error)) {
      std::fprintf(stderr, "zelvor-service: %s\n", error.c_str());
      return 1;
    }
  }
  service::Store store;
  if (!store.Open(path, error)) {
    std::fprintf(stderr, "zelvor-service: cannot open %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  service::LogLine("database " + service::LogSafe(path) + ", quota " +
                   std::to_string(options.server.settings.quota));
  int code = service::RunServer(options.server, store);
  store.Close();
  service::LogLine("stopped");
  return code;
}
