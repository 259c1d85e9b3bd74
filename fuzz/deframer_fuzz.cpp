// The deframer fed a stream in pieces rebuilds what it rebuilds from the stream fed whole, and
// what the framing builds it rebuilds unchanged.
//
// Input: the stream, then the cuts (read from the end, FuzzedDataProvider's way).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "protocol/framing.h"

namespace {

using zelvor::ChunkReceiver;
using zelvor::ReceivedMessage;

constexpr int kMaxCuts = 16;

struct Outcome {
  std::vector<ReceivedMessage> messages;
  bool lost = false;
};

bool Same(const ReceivedMessage& a, const ReceivedMessage& b) {
  return a.kind == b.kind && a.number == b.number && a.payload == b.payload;
}

bool Same(const Outcome& a, const Outcome& b) {
  return a.lost == b.lost &&
         std::equal(a.messages.begin(), a.messages.end(), b.messages.begin(), b.messages.end(),
                    [](const ReceivedMessage& x, const ReceivedMessage& y) { return Same(x, y); });
}

std::uint32_t U32At(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The documented rule for a chunk header, written out apart from the deframer's own.
bool HeaderIsSound(std::string_view header) {
  const std::uint32_t total = U32At(header, 8);
  const std::uint32_t length = U32At(header, 16);
  return header.substr(0, 4) == "EMSG" && length >= 1 && length <= zelvor::kMaxChunkData &&
         total >= 1 && total <= zelvor::kMaxFramedMessage;
}

// Feeds the pieces in order, as a connection would, until the stream is declared lost.
Outcome FeedPieces(std::string_view stream, const std::vector<std::size_t>& pieceEnds) {
  ChunkReceiver receiver;
  Outcome out;
  std::size_t begin = 0;
  for (std::size_t end : pieceEnds) {
    const ChunkReceiver::Status status =
        receiver.Feed(stream.data() + begin, end - begin, out.messages);
    // What stays buffered is never more than one incomplete chunk.
    FUZZ_CHECK(receiver.BufferedBytes() < zelvor::kChunkHeaderSize + zelvor::kMaxChunkData);
    if (status == ChunkReceiver::Status::kLost) {
      out.lost = true;
      break;
    }
    begin = end;
  }
  return out;
}

Outcome FeedWhole(std::string_view stream) { return FeedPieces(stream, {stream.size()}); }

// Garbage where a stream begins drops the buffer, and the rest of the piece that completed the
// header with it; reading starts afresh with the next piece. Anywhere else the pieces must not
// matter, so the stream fed whole from the last fresh start tells what the pieces give.
Outcome ExpectedFromPieces(std::string_view stream, const std::vector<std::size_t>& pieceEnds) {
  std::size_t fresh = 0;
  while (stream.size() - fresh >= zelvor::kChunkHeaderSize &&
         !HeaderIsSound(stream.substr(fresh, zelvor::kChunkHeaderSize))) {
    fresh = *std::lower_bound(pieceEnds.begin(), pieceEnds.end(),
                              fresh + zelvor::kChunkHeaderSize);
  }
  return FeedWhole(stream.substr(fresh));
}

// Each cut is read as a fraction of the stream, so the same cut bytes fit any stream.
struct Cuts {
  std::vector<std::uint16_t> fractions;

  explicit Cuts(FuzzedDataProvider& input) {
    const int count = input.ConsumeIntegralInRange(0, kMaxCuts);
    for (int i = 0; i < count; ++i) fractions.push_back(input.ConsumeIntegral<std::uint16_t>());
  }

  std::vector<std::size_t> PieceEnds(std::size_t streamSize) const {
    std::vector<std::size_t> ends;
    for (std::uint16_t fraction : fractions) ends.push_back(fraction * streamSize / 0xFFFF);
    ends.push_back(streamSize);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    return ends;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const Cuts cuts(input);
  const std::string stream = input.ConsumeRemainingBytesAsString();
  const std::vector<std::size_t> pieceEnds = cuts.PieceEnds(stream.size());

  const Outcome whole = FeedWhole(stream);
  FUZZ_CHECK(Same(FeedPieces(stream, pieceEnds), ExpectedFromPieces(stream, pieceEnds)));

  // Every message rebuilt is built again to the same message.
  for (const ReceivedMessage& message : whole.messages) {
    const Outcome again = FeedWhole(zelvor::EncodeMessage(message.number, message.payload));
    FUZZ_CHECK(again.messages.size() == 1 && Same(again.messages[0], message) && !again.lost);
  }

  // The stream as a payload comes through the builder and the same cuts unchanged.
  if (!stream.empty()) {
    const std::string encoded = zelvor::EncodeMessage("0011", stream);
    FUZZ_CHECK(encoded == zelvor::CutIntoChunks("0011",
                                                zelvor::BuildFramedMessage("0011", stream)));
    const std::vector<std::size_t> ends = cuts.PieceEnds(encoded.size());
    const Outcome echoed = FeedPieces(encoded, ends);
    FUZZ_CHECK(echoed.messages.size() == 1 && !echoed.lost);
    FUZZ_CHECK(echoed.messages[0].kind == ReceivedMessage::kData &&
               echoed.messages[0].number == "0011" && echoed.messages[0].payload == stream);
  }
  return 0;
}
