/*
 * Encodes UTF-16 text to UTF-8 and writes the bytes straight to the standard handles, bypassing C
 * runtime streams and their text translation.
 */
#include "text.h"

#include <windows.h>

#include "common/gbk_text.h"

namespace uidriver {
namespace {

// Looks the handle up on each call, so there is no stream buffer to flush.
void WriteBytes(DWORD which, const std::string& bytes) {
  HANDLE out = GetStdHandle(which);
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text) { return zelvor::WideFromCodePage(CP_UTF8, text); }
std::string WideToUtf8(const std::wstring& text) { return zelvor::CodePageFromWide(CP_UTF8, text); }

// The line end stays a bare LF: "ab" goes out as three bytes.
void PrintLine(const std::wstring& text) { WriteBytes(STD_OUTPUT_HANDLE, WideToUtf8(text) + "\n"); }

int Fail(const std::wstring& text) {
  WriteBytes(STD_ERROR_HANDLE, "uidriver: " + WideToUtf8(text) + "\n");
  return 1;
}

}  // namespace uidriver
