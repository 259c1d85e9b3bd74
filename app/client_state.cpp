#include "client_state.h"

#include <atomic>
#include <mutex>

namespace zelvor {
namespace {

struct ClientState {
  std::mutex textLock;
  std::string accountName;    // under textLock
  std::string lastReplyText;  // under textLock
  std::atomic<int> connected{0};
  std::atomic<int> refreshLocked{0};
};

ClientState g_state;

}  // namespace

void ClearClientState() {
  {
    std::lock_guard<std::mutex> lock(g_state.textLock);
    g_state.accountName.clear();
    g_state.lastReplyText.clear();
  }
  g_state.connected = 0;
  g_state.refreshLocked = 0;
}

void ReleaseClientTexts() {
  std::lock_guard<std::mutex> lock(g_state.textLock);
  std::string().swap(g_state.accountName);
  std::string().swap(g_state.lastReplyText);
}

std::string AccountName() {
  std::lock_guard<std::mutex> lock(g_state.textLock);
  return g_state.accountName;
}

void SetAccountName(std::string_view name) {
  std::lock_guard<std::mutex> lock(g_state.textLock);
  g_state.accountName.assign(name.data(), name.size());
}

std::string LastReplyText() {
  std::lock_guard<std::mutex> lock(g_state.textLock);
  return g_state.lastReplyText;
}

void SetLastReplyText(std::string_view text) {
  std::lock_guard<std::mutex> lock(g_state.textLock);
  g_state.lastReplyText.assign(text.data(), text.size());
}

int Connected() { return g_state.connected; }
void SetConnected(int connected) { g_state.connected = connected; }

int RefreshLocked() { return g_state.refreshLocked; }
void SetRefreshLocked(int locked) { g_state.refreshLocked = locked; }

}  // namespace zelvor
