// The program keeps its texts as GBK bytes; the window system and GDI+ are spoken to in
// UTF-16. These conversions name the code page explicitly, so what the user sees and what
// the service receives do not depend on the system's ANSI code page. Shared by the client,
// its drawing library and its tools.
#pragma once
#include <string>
#include <string_view>

namespace zelvor {

constexpr unsigned kGbkCodePage = 936;

std::wstring WideFromCodePage(unsigned codePage, std::string_view text);
std::string CodePageFromWide(unsigned codePage, std::wstring_view text);

inline std::wstring WideFromGbk(std::string_view text) { return WideFromCodePage(kGbkCodePage, text); }
inline std::string GbkFromWide(std::wstring_view text) { return CodePageFromWide(kGbkCodePage, text); }
// A null text converts as an empty one, the way the window functions read it.
inline std::wstring WideFromGbk(const char* text) {
  return text ? WideFromGbk(std::string_view(text)) : std::wstring();
}
inline std::string GbkFromWide(const wchar_t* text) {
  return text ? GbkFromWide(std::wstring_view(text)) : std::string();
}

}  // namespace zelvor
