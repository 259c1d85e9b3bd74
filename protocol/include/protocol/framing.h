// Packet framing shared by the client and the service, in both directions.
//
// A payload travels as a framed message "<MsgNNNN>L</MsgNNNN>" + payload, cut into pieces of
// at most 8192 bytes, each behind a 20-byte chunk header: "EMSG", the four digits NNNN,
// then total, index and length as 32-bit little-endian integers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor {

constexpr std::size_t kChunkHeaderSize = 20;
constexpr std::size_t kMaxChunkData = 8192;
// A framed message larger than this is never legitimate for this protocol; a header that
// declares more is treated as garbage, so a peer cannot make us buffer without bound.
constexpr std::size_t kMaxFramedMessage = 16u * 1024 * 1024;
constexpr int kFirstMessageCounter = 10;

// The counter step: +1, and past 9999 back to 10.
int NextMessageCounter(int counter);
// Four digits, zero-padded: 11 -> "0011".
std::string MessageNumberText(int counter);

std::string BuildFramedMessage(std::string_view number, std::string_view payload);
// Every chunk (header and data) of one framed message, back to back, ready for the socket.
std::string CutIntoChunks(std::string_view number, std::string_view framed);
// Both steps at once.
std::string EncodeMessage(std::string_view number, std::string_view payload);

struct ReceivedMessage {
  enum Kind { kData, kCloseNotice } kind = kData;
  std::string number;   // four digits from the tag
  std::string payload;  // empty for a close notice
};

// Rebuilds framed messages from the bytes of a stream.
class ChunkReceiver {
 public:
  enum class Status { kOk, kLost };

  // Appends the bytes and takes out every complete chunk; finished messages are appended to
  // `out` in order. kLost means garbage followed a chunk: the connection is to be treated
  // as lost (the messages already appended to `out` stay valid).
  Status Feed(const char* data, std::size_t size, std::vector<ReceivedMessage>& out);
  // Forgets the buffered bytes and the chunks of an unfinished message.
  void DropPending();
  std::size_t BufferedBytes() const { return buffer_.size(); }

 private:
  void Collect(const char* header, std::vector<ReceivedMessage>& out);
  void ForgetCollection();

  std::string buffer_;
  std::string collected_;     // data of the chunks collected so far
  std::string collectedNumber_;
  std::uint32_t nextIndex_ = 0;
  bool collecting_ = false;
  bool afterChunk_ = false;   // the buffer begins right after a complete chunk
};

// Parses one rebuilt framed message. Returns false when it is malformed (dropped).
bool ParseFramedMessage(std::string_view framed, ReceivedMessage& out);

}  // namespace zelvor
