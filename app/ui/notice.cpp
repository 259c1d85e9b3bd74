#include "ui/notice.h"

#include <string>

#include "common/gbk_text.h"
#include "skin/skin_dialog.h"

namespace zelvor {
namespace {

const char kNoticeTitle[] = "Zelvor网络";
const char kPlainTitle[] = "信息：";
// What the skin's message box takes as its last argument; it has no meaning.
constexpr int kNoticeReserved = 1;

}  // namespace

int ShowNotice(HWND owner, std::string_view text, unsigned flags) {
  return SkinnedMessageBox(owner, std::string(text), flags, kNoticeTitle, kNoticeReserved);
}

int ShowPlainMessage(HWND owner, std::string_view text, unsigned flags) {
  return MessageBoxW(owner, WideFromGbk(text).c_str(), WideFromGbk(kPlainTitle).c_str(), flags);
}

void CloseNoticesOfOtherThreads() { EndSkinnedBoxesOfOtherThreads(); }

}  // namespace zelvor
