/*
 * Defines the per-thread GDI+ status and converts null-terminated text both ways, giving an empty
 * string for null or on failure.
 */
#include "gx_common.h"

thread_local int gxLastStatus = 0;

std::wstring GxWideFromGbk(const char* text) {
  if (text == nullptr || *text == '\0') return std::wstring();
  // Length -1 makes the count include the terminator: two characters give 3, and the resize below
  // cuts the string back to 2.
  int count = MultiByteToWideChar(kGxTextCodePage, 0, text, -1, nullptr, 0);
  if (count <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(kGxTextCodePage, 0, text, -1, &wide[0], count);
  wide.resize(static_cast<size_t>(count - 1));
  return wide;
}

std::string GxGbkFromWide(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return std::string();
  int count = WideCharToMultiByte(kGxTextCodePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) return std::string();
  std::string narrow(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(kGxTextCodePage, 0, text, -1, &narrow[0], count, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(count - 1));
  return narrow;
}
