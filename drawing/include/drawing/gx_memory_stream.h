// GxMemoryStream: image bytes in global memory behind a COM stream, the form GDI+ loads
// images from and saves them to.
//
// The global block belongs to the stream (it is freed with the stream's last reference), so
// GDI+ may keep reading a loaded image's stream after this object lets go of it.
#pragma once

#include "drawing/gx_common.h"

namespace zelvor {

class GxMemoryStream {
 public:
  GxMemoryStream() = default;
  GxMemoryStream(const GxMemoryStream&) = delete;
  GxMemoryStream& operator=(const GxMemoryStream&) = delete;
  GxMemoryStream(GxMemoryStream&& other) noexcept;
  GxMemoryStream& operator=(GxMemoryStream&& other) noexcept;
  ~GxMemoryStream() { Release(); }

  // A stream over a copy of the bytes; null (and nothing held) when they are empty or
  // memory runs out.
  IStream* CreateFromBytes(GxBytes bytes);
  // An empty, growable stream to save into.
  IStream* CreateEmpty();
  void Release();
  // The stream's length in bytes (not the block's, which may be rounded up).
  size_t GetSize() const;
  IStream* GetStream() const { return stream_; }
  HGLOBAL GetHandle() const { return memory_; }
  // Holds another reference to a stream built on global memory; false when it is not.
  bool AttachStream(IStream* stream);
  std::vector<unsigned char> ReadAllBytes() const;

 private:
  IStream* stream_ = nullptr;
  HGLOBAL memory_ = nullptr;
};

}  // namespace zelvor
