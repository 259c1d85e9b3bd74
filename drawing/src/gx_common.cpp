#include "drawing/gx_common.h"

#include "common/gbk_text.h"

thread_local int gxLastStatus = 0;

std::wstring GxWideFromGbk(const char* text) {
  return text ? zelvor::WideFromCodePage(kGxTextCodePage, text) : std::wstring();
}

std::string GxGbkFromWide(const wchar_t* text) {
  return text ? zelvor::CodePageFromWide(kGxTextCodePage, text) : std::string();
}
