// Command line of the service.
#pragma once
#include <string>

#include "server.h"

namespace service {

struct Options {
  ServerConfig server;
  std::string databasePath;  // empty: DefaultDatabasePath()
  bool showHelp = false;
};

// False with a message in `error` for an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* UsageText();

// $XDG_DATA_HOME/zelvor-service/service.db, else ~/.local/share/zelvor-service/service.db;
// empty when neither variable is set.
std::string DefaultDatabasePath();
// Creates the folders above `file` (mode 0700) when missing.
bool MakeParentFolders(const std::string& file, std::string& error);

}  // namespace service
