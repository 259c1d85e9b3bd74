// The registration form's own checks, made before anything is sent.
#pragma once
#include <string_view>

namespace zelvor {

struct FormRefusal {
  const char* message;  // null when the form may be sent
  unsigned flags;       // message box flags of the refusal
};

// Tests the form in its fixed order and returns the first refusal. Lengths are GBK bytes.
FormRefusal CheckRegisterForm(std::string_view account, std::string_view password,
                              std::string_view passwordAgain, std::string_view mail);

}  // namespace zelvor
