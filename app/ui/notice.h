// Messages to the user. ShowNotice is the program's one message box for everything the
// service or a form check has to say, titled "Zelvor网络"; the skin engine is to take it
// over without its callers changing. ShowPlainMessage is the plain system box titled "信息：",
// kept for the few messages that stay unskinned.
#pragma once
#include <windows.h>

#include <string_view>

namespace zelvor {

// Flags are MessageBox flags: 0 (no icon) or MB_ICONINFORMATION (64), with MB_OK implied.
int ShowNotice(HWND owner, std::string_view text, unsigned flags);
int ShowPlainMessage(HWND owner, std::string_view text, unsigned flags);

}  // namespace zelvor
