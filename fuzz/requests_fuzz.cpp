// The service's request handling fed what one connection sends: framed requests, rebuilt by
// the deframer and answered in order against a fresh in-memory database, as the service's
// loop does. Whatever arrives, a reply is well-formed GBK behind the request's own command
// word; an account reply keeps its six fields and a list row its five columns, whatever the
// names and addresses hold; and a log line never carries the peer's text (it is plain ASCII).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "protocol/framing.h"
#include "protocol/gbk_chars.h"
#include "protocol/service_message.h"
#include "requests.h"
#include "store.h"

namespace {

using zelvor::SplitText;

// 2016-05-03 14:05:09 on the service's clock; each request comes an hour after the one
// before, so addresses end while a session goes on.
constexpr std::int64_t kStart = 1462255509;
constexpr std::int64_t kSecondsBetweenRequests = 3600;
constexpr std::size_t kAccountReplyFields = 6;
constexpr std::size_t kListColumns = 5;

bool IsPlainAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

void CheckReply(const std::string& request, const service::RequestOutcome& out) {
  FUZZ_CHECK(IsPlainAscii(out.logLine));
  if (!out.answered) return;
  FUZZ_CHECK(zelvor::IsWellFormedGbk(out.reply));
  const std::vector<std::string> fields = SplitText(out.reply, zelvor::kFieldSeparator);
  FUZZ_CHECK(fields.size() >= 2 && fields[0] == SplitText(request, zelvor::kFieldSeparator)[0]);
  const bool accountFigures = fields[0] == zelvor::kCmdLogin ||
                              fields[0] == zelvor::kCmdQueryAccount;
  if (accountFigures && fields[1] == zelvor::kStatusOk) {
    FUZZ_CHECK(fields.size() == kAccountReplyFields);
  }
  if (fields[0] == zelvor::kCmdQueryList && fields[1] == zelvor::kStatusListInfo) {
    FUZZ_CHECK(fields.size() <= 3);
    const std::string list = fields.size() == 3 ? fields[2] : std::string();
    for (const std::string& row : SplitText(list, zelvor::kRowSeparator)) {
      FUZZ_CHECK(SplitText(row, zelvor::kColumnSeparator).size() == kListColumns);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<zelvor::ReceivedMessage> messages;
  zelvor::ChunkReceiver receiver;
  receiver.Feed(reinterpret_cast<const char*>(data), size, messages);
  if (messages.empty()) return 0;

  service::Store store;
  std::string error;
  FUZZ_CHECK(store.Open(":memory:", error));
  service::ServiceSettings settings;
  settings.passwordCost = {1, 8u << 10};  // libsodium's cheapest: the fuzzer wants speed
  service::Session session;
  std::int64_t now = kStart;
  for (const zelvor::ReceivedMessage& message : messages) {
    if (message.kind == zelvor::ReceivedMessage::kCloseNotice) break;
    const std::string request = zelvor::PayloadText(message.payload);
    CheckReply(request, service::HandleRequest(store, settings, session, request, now));
    now += kSecondsBetweenRequests;
  }
  return 0;
}
