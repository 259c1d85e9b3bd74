#include "ui/notice.h"

#include "common/gbk_text.h"

namespace zelvor {
namespace {

const char kNoticeTitle[] = "Zelvor网络";
const char kPlainTitle[] = "信息：";

int ShowBox(HWND owner, std::string_view text, std::string_view title, unsigned flags) {
  return MessageBoxW(owner, WideFromGbk(text).c_str(), WideFromGbk(title).c_str(), flags);
}

}  // namespace

int ShowNotice(HWND owner, std::string_view text, unsigned flags) {
  return ShowBox(owner, text, kNoticeTitle, flags);
}

int ShowPlainMessage(HWND owner, std::string_view text, unsigned flags) {
  return ShowBox(owner, text, kPlainTitle, flags);
}

}  // namespace zelvor
