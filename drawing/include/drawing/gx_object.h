// GxObject: the common part of every wrapper that holds one GDI+ object.
//
// A wrapper owns its native object: it is move-only, and the object is deleted exactly once,
// by an explicit delete operation or when the wrapper goes out of scope. A creating
// operation releases what the wrapper held before, so a wrapper can be created into again.
// Release on destruction is silent (it leaves gxLastStatus alone), so that temporaries going
// out of scope do not hide the status of the call that failed.
#pragma once

#include "drawing/gx_common.h"

namespace zelvor {

class GxObject {
 public:
  GxObject(const GxObject&) = delete;
  GxObject& operator=(const GxObject&) = delete;
  virtual ~GxObject();

  void* GetNative() const { return native; }
  bool IsEmpty() const { return native == nullptr; }
  // Takes ownership of a GDI+ object of this wrapper's kind (null empties the wrapper);
  // a different object held before is deleted.
  void SetNative(void* handle);
  // Gives up ownership without deleting: the caller now owns the object.
  void* DetachNative();

  static void* Alloc(size_t size) { return gdip::GdipAlloc(size); }
  static void Free(void* pointer) { gdip::GdipFree(pointer); }

 protected:
  using NativeDeleter = Gdiplus::GpStatus (*)(void* handle);
  explicit GxObject(NativeDeleter deleter) : deleter_(deleter) {}
  GxObject(GxObject&& other) noexcept;
  GxObject& operator=(GxObject&& other) noexcept;

  // The deleting operation of every class: false at once when empty, else the flat delete,
  // whose status lands in gxLastStatus.
  bool DeleteNative();
  // Lets the image classes drop the memory stream that fed the object just released.
  virtual void OnNativeReleased() {}

 private:
  void ReleaseSilently();

  void* native = nullptr;
  NativeDeleter deleter_;
};

}  // namespace zelvor
