/*
 * Keeps one COM stream over a global memory block, so that bytes can be passed as an IStream and
 * read back later. CreateFromBytes, CreateEmpty and AttachStream each release the held stream
 * first, so a failed call leaves the object empty. The object counts one reference on the stream;
 * memory_ only notes the block's handle and is not freed through it.
 */
#include "drawing/gx_memory_stream.h"

#include <cstring>
#include <utility>

namespace zelvor {

GxMemoryStream::GxMemoryStream(GxMemoryStream&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)), memory_(std::exchange(other.memory_, nullptr)) {}

GxMemoryStream& GxMemoryStream::operator=(GxMemoryStream&& other) noexcept {
  if (this != &other) {
    Release();
    stream_ = std::exchange(other.stream_, nullptr);
    memory_ = std::exchange(other.memory_, nullptr);
  }
  return *this;
}

IStream* GxMemoryStream::CreateFromBytes(GxBytes bytes) {
  Release();
  if (bytes.empty()) return nullptr;
  // CreateStreamOnHGlobal needs a moveable block, which has no address until it is locked.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size);
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, bytes.data, bytes.size);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream)) || stream == nullptr) {
    // The stream takes over the block only when it is created, so on failure the block must be
    // freed here.
    GlobalFree(memory);
    return nullptr;
  }
  stream_ = stream;
  memory_ = memory;
  return stream_;
}

IStream* GxMemoryStream::CreateEmpty() {
  Release();
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || stream == nullptr) return nullptr;
  HGLOBAL memory = nullptr;
  GetHGlobalFromStream(stream, &memory);
  stream_ = stream;
  memory_ = memory;
  return stream_;
}

void GxMemoryStream::Release() {
  if (stream_ != nullptr) stream_->Release();
  stream_ = nullptr;
  memory_ = nullptr;
}

size_t GxMemoryStream::GetSize() const {
  if (stream_ == nullptr) return 0;
  STATSTG stat = {};
  // STATFLAG_NONAME stops Stat from allocating a name that would have to be freed here.
  if (FAILED(stream_->Stat(&stat, STATFLAG_NONAME))) return 0;
  return static_cast<size_t>(stat.cbSize.QuadPart);
}

bool GxMemoryStream::AttachStream(IStream* stream) {
  Release();
  if (stream == nullptr) return false;
  HGLOBAL memory = nullptr;
  if (FAILED(GetHGlobalFromStream(stream, &memory)) || memory == nullptr) return false;
  // The caller keeps its own reference; this one pairs with Release.
  stream->AddRef();
  stream_ = stream;
  memory_ = memory;
  return true;
}

std::vector<unsigned char> GxMemoryStream::ReadAllBytes() const {
  std::vector<unsigned char> bytes;
  if (stream_ == nullptr) return bytes;
  // A stream that grew while saving may have replaced its block; ask it again.
  HGLOBAL memory = nullptr;
  if (FAILED(GetHGlobalFromStream(stream_, &memory)) || memory == nullptr) return bytes;
  size_t size = GetSize();
  size_t blockSize = GlobalSize(memory);
  // Bounds the copy by the block: a size of 100 over a 64-byte block copies 64 bytes.
  if (size > blockSize) size = blockSize;
  const void* source = GlobalLock(memory);
  if (source == nullptr) return bytes;
  bytes.assign(static_cast<const unsigned char*>(source), static_cast<const unsigned char*>(source) + size);
  GlobalUnlock(memory);
  return bytes;
}

}  // namespace zelvor
