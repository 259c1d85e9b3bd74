// One line per event to stderr. Texts that come from clients pass through LogSafe first, so
// a crafted account name cannot forge log lines or drive the terminal.
#pragma once
#include <string>
#include <string_view>

namespace service {

void LogLine(std::string_view line);
// GBK characters become UTF-8; control bytes, backslashes and bytes that are not GBK become
// \xNN escapes.
std::string LogSafe(std::string_view text);

}  // namespace service
