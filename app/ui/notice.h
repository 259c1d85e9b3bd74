// Messages to the user. ShowNotice is the program's one message box for everything the
// service or a form check has to say: the skin's message box titled "Zelvor网络", which may be
// opened from any thread. ShowPlainMessage is the plain system box titled "信息：", kept for
// the login window's own checks and the lost connection.
#pragma once
#include <windows.h>

#include <string_view>

namespace zelvor {

// Flags are MessageBox flags: 0 (no icon) or MB_ICONINFORMATION (64), with MB_OK implied.
// ShowNotice answers the skin's result (the system's button code less one), ShowPlainMessage
// the system's.
int ShowNotice(HWND owner, std::string_view text, unsigned flags);
int ShowPlainMessage(HWND owner, std::string_view text, unsigned flags);

// For the program's end: the notices open on other threads close (their ShowNotice returns),
// and notices shown on those threads from now on close at once.
void CloseNoticesOfOtherThreads();

}  // namespace zelvor
