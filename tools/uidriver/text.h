// Text at the driver's edges: arguments arrive as UTF-16 (Wine turns the Linux side's UTF-8
// into it), layout names are GBK (converted with common/gbk_text.h), and everything printed
// goes out as UTF-8 bytes so the harness reads the same text whatever the ANSI code page of
// the prefix is.
#pragma once
#include <string>

namespace uidriver {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// Writes the text as UTF-8 bytes, followed by a line end, to standard output.
void PrintLine(const std::wstring& text);
// Writes "uidriver: " + the text to standard error and returns 1, the failure exit code.
int Fail(const std::wstring& text);

}  // namespace uidriver
