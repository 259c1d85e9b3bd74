#include "register_checks.h"

#include <windows.h>

#include "protocol/gbk_chars.h"

namespace zelvor {
namespace {

constexpr size_t kMinAccountBytes = 5;

// The second byte of a GBK character may be 40 too: only an "@" of its own counts.
bool ContainsAtSign(std::string_view text) {
  return FindAtCharBoundary(text, "@") != std::string_view::npos;
}

}  // namespace

FormRefusal CheckRegisterForm(std::string_view account, std::string_view password,
                              std::string_view passwordAgain, std::string_view mail) {
  if (account.empty()) return {"请输入帐号", 0};
  if (account.size() < kMinAccountBytes) return {"账号必须长度5位也上", 0};
  if (password.empty()) return {"请输入密码", 0};
  if (password != passwordAgain) return {"两次密码输入不正确", MB_ICONINFORMATION};
  if (!ContainsAtSign(mail)) return {"请填写邮箱地址！", 0};
  return {nullptr, 0};
}

}  // namespace zelvor
