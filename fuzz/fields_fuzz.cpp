// The field splitter and the request builder.
//  - Any text splits into parts that hold no separator at a character boundary, and the parts
//    joined again give the text back (less a trailing separator, which adds no field).
//  - A request built from fields splits back into its command and fields, wherever the
//    builder's contract allows: no piece holds the separator, and no piece ends in a lone GBK
//    lead byte (it would take the separator's first byte as its second). A trailing empty
//    field is not kept, as the splitter documents.
//
// Input: the pieces of a request (their count read from the end), then a text to split.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "protocol/gbk_chars.h"
#include "protocol/service_message.h"

namespace {

constexpr int kMaxFields = 8;
constexpr std::size_t kMaxFieldBytes = 64;

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

void CheckSplitAndJoin(std::string_view text, std::string_view separator) {
  const std::vector<std::string> parts = zelvor::SplitText(text, separator);
  for (const std::string& part : parts) {
    FUZZ_CHECK(zelvor::FindAtCharBoundary(part, separator) == std::string_view::npos);
  }
  const std::string joined = Join(parts, separator);
  FUZZ_CHECK(joined == text || joined + std::string(separator) == text);
}

bool EndsInLoneLeadByte(std::string_view piece) {
  std::size_t at = 0;
  std::size_t last = 0;
  for (; at < piece.size(); at += zelvor::GbkCharLength(piece, at)) last = at;
  return !piece.empty() && zelvor::GbkCharLength(piece, last) == 1 &&
         static_cast<unsigned char>(piece[last]) >= 0x80;
}

bool KeepsItsBounds(std::string_view piece) {
  return !EndsInLoneLeadByte(piece) &&
         zelvor::FindAtCharBoundary(piece, zelvor::kFieldSeparator) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::string> pieces;  // the command, then the fields
  const int count = input.ConsumeIntegralInRange(0, kMaxFields);
  for (int i = 0; i <= count; ++i) pieces.push_back(input.ConsumeRandomLengthString(kMaxFieldBytes));
  const std::string text = input.ConsumeRemainingBytesAsString();

  for (const char* separator :
       {zelvor::kFieldSeparator, zelvor::kRowSeparator, zelvor::kColumnSeparator}) {
    CheckSplitAndJoin(text, separator);
  }
  FUZZ_CHECK(zelvor::PayloadText(text) == std::string_view(text).substr(0, text.find('\0')));

  const std::vector<std::string> fields(pieces.begin() + 1, pieces.end());
  const std::string request = zelvor::BuildRequest(pieces[0], fields);
  CheckSplitAndJoin(request, zelvor::kFieldSeparator);
  bool withinContract = true;
  for (const std::string& piece : pieces) withinContract = withinContract && KeepsItsBounds(piece);
  if (withinContract) {
    std::vector<std::string> expected = pieces;
    if (expected.back().empty()) expected.pop_back();
    FUZZ_CHECK(zelvor::SplitText(request, zelvor::kFieldSeparator) == expected);
  }
  return 0;
}
