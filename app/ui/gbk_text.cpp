/*
 * Converts text between GBK and UTF-16 in two passes: the first call measures, the second fills a
 * string of that size.
 */
#include "ui/gbk_text.h"

#include <windows.h>

namespace zelvor {

std::wstring WideFromGbk(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit size keeps a terminator out of the count: the four GBK bytes of "宋体" give length
  // 2.
  const int length = MultiByteToWideChar(kGbkCodePage, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, text.data(), size, &wide[0], length);
  return wide;
}

std::string GbkFromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(kGbkCodePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  // A failed measurement gives the same empty result as empty input.
  if (length <= 0) return {};
  std::string gbk(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(kGbkCodePage, 0, text.data(), size, &gbk[0], length, nullptr, nullptr);
  return gbk;
}

}  // namespace zelvor
