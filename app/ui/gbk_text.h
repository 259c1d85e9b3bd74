// The program keeps its texts as GBK bytes; the window system is spoken to in UTF-16.
// These two conversions name the code page explicitly, so what the user sees and what the
// service receives do not depend on the system's ANSI code page.
#pragma once
#include <string>
#include <string_view>

namespace zelvor {

constexpr unsigned kGbkCodePage = 936;

std::wstring WideFromGbk(std::string_view text);
std::string GbkFromWide(std::wstring_view text);

}  // namespace zelvor
