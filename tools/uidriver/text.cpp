#include "text.h"

#include <windows.h>

namespace uidriver {
namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring ToWide(UINT codePage, const char* text, int size) {
  if (size == 0) return {};
  int count = MultiByteToWideChar(codePage, 0, text, size, nullptr, 0);
  std::wstring out(count, L'\0');
  MultiByteToWideChar(codePage, 0, text, size, out.data(), count);
  return out;
}

std::string FromWide(UINT codePage, const std::wstring& text) {
  if (text.empty()) return {};
  int size = static_cast<int>(text.size());
  int count = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(count, '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), count, nullptr, nullptr);
  return out;
}

void WriteBytes(DWORD which, const std::string& bytes) {
  HANDLE out = GetStdHandle(which);
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
  return ToWide(CP_UTF8, text.data(), static_cast<int>(text.size()));
}
std::string WideToUtf8(const std::wstring& text) { return FromWide(CP_UTF8, text); }
std::wstring GbkToWide(const char* text) {
  return text ? ToWide(kGbkCodePage, text, lstrlenA(text)) : std::wstring();
}
std::string WideToGbk(const std::wstring& text) { return FromWide(kGbkCodePage, text); }

void PrintLine(const std::wstring& text) { WriteBytes(STD_OUTPUT_HANDLE, WideToUtf8(text) + "\n"); }

int Fail(const std::wstring& text) {
  WriteBytes(STD_ERROR_HANDLE, "uidriver: " + WideToUtf8(text) + "\n");
  return 1;
}

}  // namespace uidriver
