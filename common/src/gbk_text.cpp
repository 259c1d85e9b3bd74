/*
 * Each conversion calls the system twice, first for the length and then to fill a string of
 * exactly that size.
 */
#include "common/gbk_text.h"

#include <windows.h>

namespace zelvor {

std::wstring WideFromCodePage(unsigned codePage, std::string_view text) {
  // The system call fails on a zero size, so empty text returns here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With an explicit size no terminator is needed or counted, and embedded zeros are converted
  // too.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], length);
  return wide;
}

std::string CodePageFromWide(unsigned codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, &bytes[0], length, nullptr, nullptr);
  return bytes;
}

}  // namespace zelvor
