#include "web_address.h"

#include <gtest/gtest.h>

namespace zelvor {
namespace {

struct OpenCase {
  const char* cell;
  const char* opened;  // "" when refused
};

// Accepted cells come first, refused ones from the empty cell on. A colon after a bare host needs
// a port number: example.com:8080/path passes, but example.com: and example.com:80x/ are refused.
const OpenCase kOpenCases[] = {
    {"http://www.example.com/a?b=1#c", "http://www.example.com/a?b=1#c"},
    {"HTTPS://Example.COM", "HTTPS://Example.COM"},
    {"www.example.com", "http://www.example.com"},
    {"example.com:8080/path", "http://example.com:8080/path"},
    {"例子.中国/页", "http://例子.中国/页"},
    {"calc.exe", "http://calc.exe"},  // a host name to the browser, never a program
    // A "://" further on is part of the path, the query or the fragment, not a scheme.
    {"www.a.com/r?u=http://b.com", "http://www.a.com/r?u=http://b.com"},
    {"a.com#x://y", "http://a.com#x://y"},
    {"http://[::1]/", "http://[::1]/"},
    {"[::1]:8080/x", "http://[::1]:8080/x"},
    {"", ""},
    {"C:\\Windows\\system32\\calc.exe", ""},
    {"C:/Windows/system32/calc.exe", ""},
    {"\\\\server\\share\\run.exe", ""},
    {"//server/share/run.exe", ""},
    {"file:///C:/Windows/system32/calc.exe", ""},
    {"javascript:alert(1)", ""},
    {"mailto:someone@example.com", ""},
    {"ms-settings:", ""},
    {"ftp://example.com/", ""},
    {"cmd.exe /c calc", ""},
    {"http://example.com\" --flag", ""},
    {"http://example.com/\tx", ""},
    {"http://example.com/\x7F", ""},
    {"http://", ""},
    {"http://:80/", ""},
    {"example.com:", ""},
    {"example.com:80x/", ""},
    {"http:example.com", ""},
    {"http://[::1/", ""},
    {"http://[a.example]/", ""},
};

TEST(WebAddressToOpen, OnlyWebAddressesReachTheShell) {
  for (const OpenCase& c : kOpenCases) {
    // A mismatch does not stop the loop, so the cell is printed to tell which row failed.
    EXPECT_EQ(WebAddressToOpen(c.cell), c.opened) << "cell: " << c.cell;
  }
}

}  // namespace
}  // namespace zelvor
