// One line per event to stderr. Texts that come from clients pass through LogSafe first, so
// a crafted text cannot forge log lines or drive the terminal.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

void LogLine(std::string_view line);
// GBK characters become UTF-8; control bytes, backslashes and bytes that are not GBK become
// \xNN escapes.
std::string LogSafe(std::string_view text);

// A peer can cause any number of refusals, and the log must not grow with them: each peer
// address gets a few lines per window, and the number it had beyond them is told once the
// window has passed.
class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;
  RefusalLog(int linesPerWindow, Clock::duration window)
      : linesPerWindow_(linesPerWindow), window_(window) {}
  void Write(const std::string& peerAddress, std::string_view line, Clock::time_point now);

 private:
  struct Peer {
    Clock::time_point windowStart;
    int lines = 0;
    std::int64_t unlogged = 0;
  };
  void TellUnlogged(const std::string& peerAddress, Peer& peer);
  void Forget(Clock::time_point now);

  int linesPerWindow_;
  Clock::duration window_;
  std::unordered_map<std::string, Peer> peers_;
};

}  // namespace service
