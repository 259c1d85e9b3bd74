// The application's global state, alive for the whole run. Reply threads write it and the
// UI thread reads it: the flags are single words, the texts are copied in and out under a
// lock so a reader never sees half a text.
#pragma once
#include <string>
#include <string_view>

namespace zelvor {

// Back to the state of a fresh start: no account, not connected, refresh unlocked.
void ClearClientState();
// Frees the texts; the last step of the program's end.
void ReleaseClientTexts();

std::string AccountName();
void SetAccountName(std::string_view name);

std::string LastReplyText();
void SetLastReplyText(std::string_view text);

int Connected();
void SetConnected(int connected);

// Set by a refresh of the address list, cleared by the refresh-lock timer.
int RefreshLocked();
void SetRefreshLocked(int locked);

}  // namespace zelvor
