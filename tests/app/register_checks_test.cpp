/*
 * Runs a table of registration forms through CheckRegisterForm and compares the refusal text and
 * message-box flags with those expected, a null text meaning that the form passes.
 */
#include "register_checks.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace zelvor {
namespace {

struct FormCase {
  const char* account;
  const char* password;
  const char* passwordAgain;
  const char* mail;
  const char* message;  // null: the form is sent
  unsigned flags;
};

// The first row breaks several rules at once, so it pins the account prompt as the winner. Account
// length counts bytes: two Chinese characters make 4 and are refused, one more letter makes 5 and
// passes. In the 81 40 row the second byte equals ASCII "@", so a plain byte search would wrongly
// accept it.
const FormCase kFormCases[] = {
    {"", "", "", "", "请输入帐号", 0},
    {"abcd", "pw", "pw", "a@b", "账号必须长度5位也上", 0},
    {"中文", "pw", "pw", "a@b", "账号必须长度5位也上", 0},  // 4 bytes
    {"中文a", "pw", "pw", "a@b", nullptr, 0},
    {"abcde", "", "", "a@b", "请输入密码", 0},  // matching but empty: the emptiness counts
    {"abcde", "", "pw", "a@b", "请输入密码", 0},  // empty and different: still the emptiness
    {"abcde", "pw", "pW", "a@b", "两次密码输入不正确", MB_ICONINFORMATION},
    {"abcde", "pw", "pw", "", "请填写邮箱地址！", 0},
    {"abcde", "pw", "pw", "mail.example.com", "请填写邮箱地址！", 0},
    {"abcde", "pw", "pw", "丂", "请填写邮箱地址！", 0},  // GBK 81 40: no "@" character
    {"abcde", "pw", "pw", "someone@", nullptr, 0},
    {"abcde", "pw", "pw", "@", nullptr, 0},
};

TEST(CheckRegisterForm, RefusesInItsFixedOrder) {
  for (const FormCase& c : kFormCases) {
    const FormRefusal refusal = CheckRegisterForm(c.account, c.password, c.passwordAgain, c.mail);
    const std::string where = std::string(c.account) + " / " + c.password + " / " +
                              c.passwordAgain + " / " + c.mail;
    // A std::string cannot be built from null, so "(sent)" stands in on both sides.
    EXPECT_EQ(std::string(refusal.message ? refusal.message : "(sent)"),
              std::string(c.message ? c.message : "(sent)"))
        << where;
    // Flags matter only with a refusal; a passing row's 0 is not compared.
    if (c.message) {
      EXPECT_EQ(refusal.flags, c.flags) << where;
    }
  }
}

}  // namespace
}  // namespace zelvor
