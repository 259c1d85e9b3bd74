#include "protocol/framing.h"

#include <algorithm>
#include <cstring>

// Reading a stream of chunks
// --------------------------
// A chunk header is judged once all of its 20 bytes are buffered. It is garbage when it does
// not begin with "EMSG", when its length is outside 1..8192, or when its total is 0 or above
// kMaxFramedMessage. What happens to garbage depends on where it stands:
//  - at the start of the buffer (the first bytes of the connection, or the first bytes after
//    the buffer was dropped): the whole buffer and the chunks collected so far are dropped,
//    and reading starts afresh with the next bytes that arrive;
//  - directly after a complete chunk (in the same read or a later one): the stream is out of
//    step, and the connection is to be treated as lost. Bytes after a chunk that already
//    differ from "EMSG" in their first bytes are judged at once, without waiting for 20.
// A chunk continues the message being collected when it has the same number as the chunk
// before it and the next index; any other chunk starts a new collection (with any index).
// A chunk that would take the collection past its total drops the collection, itself
// included. So the declared sizes never make us allocate: the buffer holds at most one
// incomplete chunk plus one read, and a collection never exceeds kMaxFramedMessage.
//
// Deliberately stricter than the framing itself asks:
//  - Only the bytes left over in the read that completed a chunk must go on with "EMSG" for
//    the stream to be in step; here the rule holds for every byte after a chunk, so garbage
//    arriving in a later read (the chunk's read ended exactly at its last byte) also counts
//    as a lost connection instead of being dropped as the start of a fresh buffer. A service
//    that got out of step once cannot be trusted to be in step at the next read.
//  - The header's sizes are bounded: a length outside 1..8192 or a total of 0 or above
//    kMaxFramedMessage is garbage, where the framing only says what a sound header holds.

namespace zelvor {

namespace {

constexpr char kChunkMagic[] = "EMSG";
constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kNumberSize = 4;
constexpr std::size_t kTotalOffset = 8;
constexpr std::size_t kIndexOffset = 12;
constexpr std::size_t kLengthOffset = 16;
constexpr int kMessageCounterLimit = 9999;
// Below this the bytes of a framed message cannot hold "<MsgNNNN>" and "</MsgNNNN>".
constexpr std::size_t kMinFramedSize = 19;
constexpr std::size_t kLengthTextOffset = 9;
// A collection buffer that once held a large message is given back when it is done.
constexpr std::size_t kKeptCollectionCapacity = 64 * 1024;

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(const char* at) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(at);
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The header carries exactly four bytes of number.
std::string FourByteNumber(std::string_view number) {
  std::string four(number.substr(0, kNumberSize));
  four.insert(0, kNumberSize - four.size(), '0');
  return four;
}

bool HeaderIsSound(const char* header) {
  if (std::memcmp(header, kChunkMagic, kMagicSize) != 0) return false;
  const std::uint32_t total = GetU32(header + kTotalOffset);
  const std::uint32_t length = GetU32(header + kLengthOffset);
  return length >= 1 && length <= kMaxChunkData && total >= 1 && total <= kMaxFramedMessage;
}

}  // namespace

int NextMessageCounter(int counter) {
  ++counter;
  return counter > kMessageCounterLimit ? kFirstMessageCounter : counter;
}

std::string MessageNumberText(int counter) {
  const std::string text = "0000" + std::to_string(counter);
  return text.substr(text.size() - kNumberSize);
}

namespace {

// "<MsgNNNN>L</MsgNNNN>", what goes before a payload of L bytes.
std::string FramedTag(std::string_view number, std::size_t payloadSize) {
  const std::string length = std::to_string(payloadSize);
  std::string tag;
  tag.reserve(kMinFramedSize + length.size());
  tag += "<Msg";
  tag += number;
  tag += '>';
  tag += length;
  tag += "</Msg";
  tag += number;
  tag += '>';
  return tag;
}

// Cuts the framed message head + tail into chunks without joining the two first, so that a
// payload is copied once on its way to the socket.
std::string CutParts(std::string_view number, std::string_view head, std::string_view tail) {
  const std::string four = FourByteNumber(number);
  const std::size_t total = head.size() + tail.size();
  const std::size_t pieces = (total + kMaxChunkData - 1) / kMaxChunkData;
  std::string out;
  out.reserve(total + pieces * kChunkHeaderSize);
  for (std::size_t index = 0; index < pieces; ++index) {
    const std::size_t offset = index * kMaxChunkData;
    const std::size_t length = std::min(kMaxChunkData, total - offset);
    out.append(kChunkMagic, kMagicSize);
    out += four;
    PutU32(out, static_cast<std::uint32_t>(total));
    PutU32(out, static_cast<std::uint32_t>(index));
    PutU32(out, static_cast<std::uint32_t>(length));
    const std::size_t fromHead = offset < head.size() ? std::min(length, head.size() - offset) : 0;
    out.append(head.substr(std::min(offset, head.size()), fromHead));
    const std::size_t fromTail = length - fromHead;
    if (fromTail > 0) out.append(tail.substr(offset + fromHead - head.size(), fromTail));
  }
  return out;
}

}  // namespace

std::string BuildFramedMessage(std::string_view number, std::string_view payload) {
  std::string framed = FramedTag(number, payload.size());
  framed += payload;
  return framed;
}

std::string CutIntoChunks(std::string_view number, std::string_view framed) {
  return CutParts(number, framed, {});
}

std::string EncodeMessage(std::string_view number, std::string_view payload) {
  return CutParts(number, FramedTag(number, payload.size()), payload);
}

ChunkReceiver::Status ChunkReceiver::Feed(const char* data, std::size_t size,
                                          std::vector<ReceivedMessage>& out) {
  buffer_.append(data, size);
  std::size_t at = 0;
  for (;;) {
    const std::size_t available = buffer_.size() - at;
    const char* header = buffer_.data() + at;
    if (afterChunk_ &&
        std::memcmp(header, kChunkMagic, std::min(available, kMagicSize)) != 0) {
      DropPending();
      return Status::kLost;
    }
    if (available < kChunkHeaderSize) break;
    if (!HeaderIsSound(header)) {
      const bool outOfStep = afterChunk_;
      DropPending();
      return outOfStep ? Status::kLost : Status::kOk;
    }
    const std::size_t length = GetU32(header + kLengthOffset);
    if (available < kChunkHeaderSize + length) break;
    Collect(header, out);
    at += kChunkHeaderSize + length;
    afterChunk_ = true;
  }
  buffer_.erase(0, at);
  return Status::kOk;
}

void ChunkReceiver::Collect(const char* header, std::vector<ReceivedMessage>& out) {
  const std::string_view number(header + kMagicSize, kNumberSize);
  const std::uint32_t total = GetU32(header + kTotalOffset);
  const std::uint32_t index = GetU32(header + kIndexOffset);
  const std::uint32_t length = GetU32(header + kLengthOffset);
  const bool continues = collecting_ && number == collectedNumber_ && index == nextIndex_;
  if (!continues) {
    ForgetCollection();
    collectedNumber_.assign(number);
    collecting_ = true;
  }
  if (collected_.size() + length > total) {
    ForgetCollection();
    return;
  }
  collected_.append(header + kChunkHeaderSize, length);
  nextIndex_ = index + 1;
  if (collected_.size() == total) {
    ReceivedMessage message;
    if (ParseFramedMessage(collected_, message)) out.push_back(std::move(message));
    ForgetCollection();
  }
}

void ChunkReceiver::ForgetCollection() {
  if (collected_.capacity() > kKeptCollectionCapacity) {
    std::string().swap(collected_);
  } else {
    collected_.clear();
  }
  collectedNumber_.clear();
  nextIndex_ = 0;
  collecting_ = false;
}

void ChunkReceiver::DropPending() {
  std::string().swap(buffer_);
  ForgetCollection();
  afterChunk_ = false;
}

bool ParseFramedMessage(std::string_view framed, ReceivedMessage& out) {
  if (framed.size() <= kMinFramedSize || framed.compare(0, 4, "<Msg") != 0) return false;
  std::size_t digitsEnd = framed.find('<', kLengthTextOffset);
  if (digitsEnd == std::string_view::npos) digitsEnd = framed.size();
  std::size_t length = 0;
  for (std::size_t i = kLengthTextOffset; i < digitsEnd; ++i) {
    const char c = framed[i];
    if (c < '0' || c > '9') return false;
    length = length * 10 + static_cast<std::size_t>(c - '0');
    if (length > framed.size()) return false;  // cannot fit; also keeps the sum below exact
  }
  const std::size_t headerLength = kMinFramedSize + (digitsEnd - kLengthTextOffset);
  if (framed.size() < headerLength + length) return false;
  out.number.assign(framed.substr(4, kNumberSize));
  if (length == 0) {
    out.kind = ReceivedMessage::kCloseNotice;
    out.payload.clear();
  } else {
    out.kind = ReceivedMessage::kData;
    out.payload.assign(framed.substr(headerLength, length));
  }
  return true;
}

}  // namespace zelvor
