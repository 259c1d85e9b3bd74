// Framing of outgoing messages and the rebuilding of incoming ones from a byte stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/framing.h"
#include "protocol/service_message.h"

namespace zelvor {
namespace {

// Least significant byte first, whatever the machine's byte order: 8192 (0x2000) becomes 00 20 00
// 00. The mask leaves one byte per step, so the cast to char keeps all its bits.
std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A chunk as a peer might send it, sound or not.
std::string RawChunk(const std::string& number, std::uint32_t total, std::uint32_t index,
                     std::uint32_t length, const std::string& data) {
  // Nothing is checked or derived here: length need not match data.size(), nor total the sum of
  // the chunks, which is how the tests build broken headers. With a four-character number the part
  // before data is 4 + 4 + 3 * 4 = 20 bytes.
  return "EMSG" + number + U32(total) + U32(index) + U32(length) + data;
}

// The outcome of one FeedInPieces call: the status of the last Feed and the messages of all its
// reads in order. An empty stream leaves kOk.
struct Fed {
  ChunkReceiver::Status status = ChunkReceiver::Status::kOk;
  std::vector<ReceivedMessage> messages;
};

// Feeds the stream in pieces of the given sizes (the rest in one last piece), stopping at
// the first loss as the connection would.
Fed FeedInPieces(ChunkReceiver& receiver, const std::string& stream,
                 const std::vector<std::size_t>& pieces = {}) {
  Fed fed;
  std::size_t at = 0;
  std::size_t piece = 0;
  while (at < stream.size() && fed.status == ChunkReceiver::Status::kOk) {
    // Once the listed sizes are used up, the whole remainder goes in one read. The clamp on the
    // next line lets a list add up to more than the stream holds.
    std::size_t n = piece < pieces.size() ? pieces[piece++] : stream.size() - at;
    n = std::min(n, stream.size() - at);
    // The same vector goes into each call, so Feed has to append; clearing it would lose messages
    // completed by earlier reads.
    fed.status = receiver.Feed(stream.data() + at, n, fed.messages);
    at += n;
  }
  return fed;
}

// The framed text is 9 bytes of opening tag, 2 digits, 10 bytes of closing tag and 13 of payload:
// 34, or 0x22, which stands both as total and as the length of the single chunk. The 20-byte
// header makes it 54.
TEST(Framing, StatsQueryIsOne54ByteChunk) {
  // The explicit length is needed because the header contains zero bytes, at the first of which a
  // plain C string would end.
  const std::string expected(
      "\x45\x4D\x53\x47\x30\x30\x31\x31\x22\x00\x00\x00\x00\x00\x00\x00\x22\x00\x00\x00"
      "\x3C\x4D\x73\x67\x30\x30\x31\x31\x3E\x31\x33\x3C\x2F\x4D\x73\x67\x30\x30\x31\x31\x3E"
      "\x26\xB2\xE9\xD1\xAF\xBD\xE7\xC3\xE6\xD0\xC5\xCF\xA2",
      54);
  const int first = NextMessageCounter(kFirstMessageCounter);
  EXPECT_EQ(EncodeMessage(MessageNumberText(first), QueryStatsRequest()), expected);
}

// The counter is advanced before use, so the first number sent is 0011. After 9999 it goes back to
// 0010, which keeps the number at the four characters the fixed header layout has room for.
TEST(Framing, MessageCounter) {
  EXPECT_EQ(MessageNumberText(NextMessageCounter(kFirstMessageCounter)), "0011");
  EXPECT_EQ(MessageNumberText(NextMessageCounter(9998)), "9999");
  EXPECT_EQ(MessageNumberText(NextMessageCounter(9999)), "0010");
  EXPECT_EQ(MessageNumberText(123), "0123");
}

TEST(Framing, ChunkBoundary) {
  // "<Msg0011>" + 4 digits + "</Msg0011>" is 23 bytes, so 8169 payload bytes fill 8192.
  struct Case { std::size_t payload; std::vector<std::uint32_t> lengths; };
  // One payload byte more than fits gives a second chunk of length 1. The last case has a
  // five-digit size, so its tags and digits take 24 bytes, and exactly those spill into a fourth
  // chunk.
  const Case cases[] = {{8169, {8192}}, {8170, {8192, 1}}, {3 * 8192, {8192, 8192, 8192, 24}}};
  for (const Case& c : cases) {
    const std::string wire = EncodeMessage("0042", std::string(c.payload, 'p'));
    // 19 is the two tags without the digits between them, 9 + 10. Every chunk repeats this total
    // of the whole framed message, while its length field covers only its own data.
    const std::uint32_t total = static_cast<std::uint32_t>(19 + std::to_string(c.payload).size() + c.payload);
    std::size_t at = 0;
    for (std::uint32_t index = 0; index < c.lengths.size(); ++index) {
      ASSERT_LE(at + kChunkHeaderSize, wire.size());
      EXPECT_EQ(wire.substr(at, kChunkHeaderSize),
                RawChunk("0042", total, index, c.lengths[index], ""));
      at += kChunkHeaderSize + c.lengths[index];
    }
    // Ending exactly at the end of the wire text rules out a surplus chunk or trailing bytes.
    EXPECT_EQ(at, wire.size()) << c.payload;
  }
}

TEST(Framing, RebuildsMessagesHoweverTheStreamIsCut) {
  // Bytes that differ from place to place, so that a piece copied from the wrong offset shows.
  std::string big(20000, '\0');
  // i * 7 alone repeats every 256 bytes, and 8192 is a multiple of 256, so all chunks would start
  // alike. The i / 251 term breaks that: byte 0 is 0, byte 8192 is 32.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  // The big message is 20024 bytes framed and travels as chunks of 8192, 8192 and 3640, between
  // two single-chunk messages, so the cuts also fall across message borders.
  const std::string stream = EncodeMessage("0011", "small") + EncodeMessage("0012", big) +
                             EncodeMessage("0013", QueryStatsRequest());
  const std::vector<std::vector<std::size_t>> cuts = {
      {},                            // everything in one read
      {12},                          // a header split after 12 bytes
      {20, 8212, 3, 10240, 10240},   // header alone, then chunk-sized and read-sized pieces
      std::vector<std::size_t>(stream.size(), 1),  // one byte at a time
  };
  for (const auto& cut : cuts) {
    // A fresh receiver for each cut, so that bytes left over from one way of cutting cannot affect
    // the next.
    ChunkReceiver receiver;
    const Fed fed = FeedInPieces(receiver, stream, cut);
    ASSERT_EQ(fed.status, ChunkReceiver::Status::kOk);
    ASSERT_EQ(fed.messages.size(), 3u);
    EXPECT_EQ(fed.messages[0].payload, "small");
    EXPECT_EQ(fed.messages[1].number, "0012");
    EXPECT_EQ(fed.messages[1].payload, big);
    EXPECT_EQ(fed.messages[2].payload, QueryStatsRequest());
    EXPECT_EQ(fed.messages[2].kind, ReceivedMessage::kData);
    EXPECT_EQ(receiver.BufferedBytes(), 0u);
  }
}

// The zero is the size between the tags, not the chunk's length field: the chunk still carries the
// 20 bytes of "<Msg0020>0</Msg0020>". A chunk whose own length is 0 counts as garbage instead.
TEST(Framing, LengthZeroIsACloseNotice) {
  ChunkReceiver receiver;
  const Fed fed = FeedInPieces(receiver, EncodeMessage("0020", ""));
  ASSERT_EQ(fed.messages.size(), 1u);
  EXPECT_EQ(fed.messages[0].kind, ReceivedMessage::kCloseNotice);
  EXPECT_EQ(fed.messages[0].number, "0020");
}

// The receiver does not search for the next magic: a sound message behind the garbage in the same
// read is thrown away with it. The status stays kOk, and the next read starts afresh.
TEST(Framing, GarbageAtTheStartIsDroppedAndReadingResumes) {
  ChunkReceiver receiver;
  Fed fed = FeedInPieces(receiver, std::string(30, 'x') + EncodeMessage("0011", "lost"));
  EXPECT_EQ(fed.status, ChunkReceiver::Status::kOk);
  EXPECT_TRUE(fed.messages.empty());
  EXPECT_EQ(receiver.BufferedBytes(), 0u);
  fed = FeedInPieces(receiver, EncodeMessage("0012", "kept"));
  ASSERT_EQ(fed.messages.size(), 1u);
  EXPECT_EQ(fed.messages[0].payload, "kept");
}

// Once a chunk has been accepted, garbage means the two sides are out of step, so the status is
// kLost rather than kOk. Messages completed before it are still handed out, and the buffer is
// emptied.
TEST(Framing, GarbageAfterAChunkLosesTheConnection) {
  const std::string good = EncodeMessage("0011", "first");
  const std::vector<std::string> tails = {
      "xyz",                                 // too short for a header, wrong already
      std::string(40, 'x'),                  // a whole header of garbage
      "EMSG0012" + std::string(12, '\0'),    // right magic, length 0
  };
  for (const std::string& tail : tails) {
    // The garbage comes either in the same read as the good chunk or in the next one; the second
    // way shows that the receiver remembers across reads that a chunk was accepted.
    for (bool laterRead : {false, true}) {
      ChunkReceiver receiver;
      const Fed fed = FeedInPieces(receiver, good + tail,
                                   laterRead ? std::vector<std::size_t>{good.size()}
                                             : std::vector<std::size_t>{});
      EXPECT_EQ(fed.status, ChunkReceiver::Status::kLost) << tail << laterRead;
      ASSERT_EQ(fed.messages.size(), 1u);
      EXPECT_EQ(fed.messages[0].payload, "first");
      EXPECT_EQ(receiver.BufferedBytes(), 0u);
    }
  }
}

// The limits are tried one past the edge, 8193 and kHuge, and at the top of the 32-bit range,
// where a signed reading or an overflowing sum would let the value through.
TEST(Framing, DeclaredSizesOutOfRangeAreGarbage) {
  const std::uint32_t kHuge = static_cast<std::uint32_t>(kMaxFramedMessage + 1);
  struct Case { std::uint32_t total, length; };
  const Case cases[] = {{100, 0}, {100, 8193}, {100, 0xFFFFFFFFu}, {0, 10}, {kHuge, 10},
                        {0xFFFFFFFFu, 8192}};
  for (const Case& c : cases) {
    // Only ten data bytes follow, whatever length says. A receiver that believed 8193 would wait
    // for more, so the empty buffer below shows that the header alone was enough to reject it.
    const std::string bad = RawChunk("0011", c.total, 0, c.length, std::string(10, 'd'));
    {
      ChunkReceiver receiver;
      const Fed fed = FeedInPieces(receiver, bad);
      EXPECT_EQ(fed.status, ChunkReceiver::Status::kOk);
      EXPECT_EQ(receiver.BufferedBytes(), 0u) << c.total << " " << c.length;
    }
    {
      // The same header after an accepted chunk costs the connection.
      ChunkReceiver receiver;
      const Fed fed = FeedInPieces(receiver, EncodeMessage("0010", "ok") + bad);
      EXPECT_EQ(fed.status, ChunkReceiver::Status::kLost) << c.total << " " << c.length;
    }
  }
}

// These chunks have sound headers but do not fit the message being collected. That discards the
// collected part only: the status stays kOk and later messages arrive.
TEST(Framing, CollectionRules) {
  const std::string framedA = BuildFramedMessage("0011", std::string(9000, 'a'));
  // 9000 payload bytes are 9023 framed, so there are two chunks, of 8192 and 831 data bytes, and
  // the split below falls exactly between them.
  const std::string chunksA = CutIntoChunks("0011", framedA);
  const std::string firstOfA = chunksA.substr(0, kChunkHeaderSize + kMaxChunkData);
  const std::string restOfA = chunksA.substr(firstOfA.size());
  const std::string b = EncodeMessage("0012", "b");
  // Chunks that would overflow their declared total.
  const std::string overflow = RawChunk("0013", 30, 0, 20, std::string(20, 'o')) +
                               RawChunk("0013", 30, 1, 20, std::string(20, 'o'));
  struct Case { const char* what; std::string stream; std::vector<std::string> numbers; };
  const Case cases[] = {
      {"another number interrupts", firstOfA + b + restOfA, {"0012"}},
      {"a repeated index restarts", firstOfA + firstOfA + restOfA, {"0011"}},
      {"a missing first piece", restOfA + b, {"0012"}},
      {"past the total", overflow + b, {"0012"}},
  };
  for (const Case& c : cases) {
    ChunkReceiver receiver;
    const Fed fed = FeedInPieces(receiver, c.stream);
    EXPECT_EQ(fed.status, ChunkReceiver::Status::kOk) << c.what;
    std::vector<std::string> numbers;
    for (const auto& m : fed.messages) numbers.push_back(m.number);
    EXPECT_EQ(numbers, c.numbers) << c.what;
  }
}

TEST(Framing, DropPendingForgetsAnUnfinishedMessage) {
  const std::string chunks = EncodeMessage("0011", std::string(9000, 'a'));
  ChunkReceiver receiver;
  // The five extra bytes are the start of the second chunk's header, so there is both a collected
  // chunk and a partly read header to forget.
  Fed fed = FeedInPieces(receiver, chunks.substr(0, kChunkHeaderSize + kMaxChunkData + 5));
  EXPECT_GT(receiver.BufferedBytes(), 0u);
  receiver.DropPending();
  EXPECT_EQ(receiver.BufferedBytes(), 0u);
  // The rest of the old message is now garbage at the start; the next message arrives whole.
  fed = FeedInPieces(receiver, chunks.substr(kChunkHeaderSize + kMaxChunkData + 5));
  EXPECT_TRUE(fed.messages.empty());
  fed = FeedInPieces(receiver, EncodeMessage("0012", "next"));
  ASSERT_EQ(fed.messages.size(), 1u);
  EXPECT_EQ(fed.messages[0].payload, "next");
}

// The size is read strictly, digits only, and one too large to hold fails instead of wrapping
// round. Payload beyond the size is cut off; less than the size is an error.
TEST(Framing, ParseFramedMessage) {
  struct Case { std::string framed; bool ok; ReceivedMessage::Kind kind; std::string payload; };
  const Case cases[] = {
      {"<Msg0011>3</Msg0011>abc", true, ReceivedMessage::kData, "abc"},
      {"<Msg0011>3</Msg0011>abcdef", true, ReceivedMessage::kData, "abc"},  // extra ignored
      {"<Msg0011>0</Msg0011>x", true, ReceivedMessage::kCloseNotice, ""},
      {"<Msg0011></Msg0011>x", true, ReceivedMessage::kCloseNotice, ""},    // no digits: 0
      {"<Msg0011>4</Msg0011>abc", false, {}, ""},                            // too short
      {"<Msg0011>3x</Msg0011>abc", false, {}, ""},
      {"<Msg0011>-3</Msg0011>abc", false, {}, ""},
      {"<Msg0011>99999999999999999999999</Msg0011>abc", false, {}, ""},
      {"<Ms0011>3</Msg0011>abc", false, {}, ""},
      {"<Msg0011>3</Msg0011>", false, {}, ""},
  };
  for (const Case& c : cases) {
    ReceivedMessage m;
    ASSERT_EQ(ParseFramedMessage(c.framed, m), c.ok) << c.framed;
    // After a failed parse the contents of m are not looked at, so the kind and payload in those
    // rows are only fillers.
    if (!c.ok) continue;
    EXPECT_EQ(m.kind, c.kind) << c.framed;
    EXPECT_EQ(m.number, "0011");
    EXPECT_EQ(m.payload, c.payload);
  }
}

TEST(Framing, EndlessGarbageKeepsTheBufferSmall) {
  ChunkReceiver receiver;
  std::vector<ReceivedMessage> out;
  // A sound header that promises a full chunk, then never delivers: a header's worth of
  // waiting bytes is the most a silent peer can leave behind.
  std::string read(10240, 'g');
  // Two hundred reads of 10240 bytes are about 2 MB; the bound is checked after each read, so slow
  // growth would show as well.
  for (int i = 0; i < 200; ++i) {
    receiver.Feed(read.data(), read.size(), out);
    EXPECT_LT(receiver.BufferedBytes(), kChunkHeaderSize);
  }
  // 8000 of the 8192 promised bytes arrive, so the chunk stays incomplete and gives no message.
  // What may wait is bounded by one header and one full chunk, 8212 bytes, not by the declared
  // total of 100000.
  const std::string promise = RawChunk("0011", 100000, 0, 8192, std::string(8000, 'p'));
  EXPECT_EQ(receiver.Feed(promise.data(), promise.size(), out), ChunkReceiver::Status::kOk);
  EXPECT_LE(receiver.BufferedBytes(), kChunkHeaderSize + kMaxChunkData);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace zelvor
