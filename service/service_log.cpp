#include "service_log.h"

#include <iconv.h>

#include <cstdio>
#include <ctime>

namespace service {

void LogLine(std::string_view line) {
  char stamp[32] = "";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string out = std::string(stamp) + " " + std::string(line) + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

namespace {

void AppendEscaped(std::string& out, unsigned char c) {
  static const char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(kDigits[c >> 4]);
  out.push_back(kDigits[c & 15]);
}

// One GBK character to UTF-8; false when it is not one.
bool AppendGbkCharacter(std::string& out, const char* bytes) {
  static iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == iconv_t(-1)) return false;
  char in[2] = {bytes[0], bytes[1]};
  char utf8[8];
  char* inPtr = in;
  char* outPtr = utf8;
  std::size_t inLeft = sizeof in, outLeft = sizeof utf8;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft != 0) {
    return false;
  }
  out.append(utf8, std::size_t(outPtr - utf8));
  return true;
}

}  // namespace

std::string LogSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 && i + 1 < text.size() && AppendGbkCharacter(out, &text[i])) {
      ++i;
    } else if (c < 0x20 || c >= 0x7f || c == '\\') {
      AppendEscaped(out, c);
    } else {
      out.push_back(char(c));
    }
  }
  return out;
}

}  // namespace service

namespace service {
namespace {

// Many more peers than this at once are not one noisy client but many; their states are
// dropped (after telling what they held back) rather than kept without bound.
constexpr std::size_t kMaxPeersRemembered = 1024;

}  // namespace

void RefusalLog::TellUnlogged(const std::string& peerAddress, Peer& peer) {
  if (peer.unlogged > 0) {
    LogLine(peerAddress + ": " + std::to_string(peer.unlogged) + " more refusals not logged");
  }
  peer.unlogged = 0;
}

void RefusalLog::Forget(Clock::time_point now) {
  for (auto it = peers_.begin(); it != peers_.end();) {
    if (now - it->second.windowStart >= window_) {
      TellUnlogged(it->first, it->second);
      it = peers_.erase(it);
    } else {
      ++it;
    }
  }
  if (peers_.size() < kMaxPeersRemembered) return;
  for (auto& [address, peer] : peers_) TellUnlogged(address, peer);
  peers_.clear();
}

void RefusalLog::Write(const std::string& peerAddress, std::string_view line,
                       Clock::time_point now) {
  if (peers_.size() >= kMaxPeersRemembered) Forget(now);
  auto [it, added] = peers_.try_emplace(peerAddress);
  Peer& peer = it->second;
  if (added || now - peer.windowStart >= window_) {
    TellUnlogged(peerAddress, peer);
    peer.windowStart = now;
    peer.lines = 0;
  }
  if (peer.lines >= linesPerWindow_) {
    ++peer.unlogged;
    return;
  }
  ++peer.lines;
  LogLine(peerAddress + " " + std::string(line));
}

}  // namespace service
