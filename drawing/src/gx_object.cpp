/*
 * Owns one native handle and frees it through deleter_, with moves emptying the source so that
 * only one object frees it. Replacing or deleting a handle also runs OnNativeReleased.
 */
#include "drawing/gx_object.h"

#include <utility>

namespace zelvor {

GxObject::~GxObject() {
  if (native != nullptr) deleter_(native);
}

GxObject::GxObject(GxObject&& other) noexcept
    : native(std::exchange(other.native, nullptr)), deleter_(other.deleter_) {}

GxObject& GxObject::operator=(GxObject&& other) noexcept {
  if (this != &other) {
    ReleaseSilently();
    native = std::exchange(other.native, nullptr);
  }
  return *this;
}

void GxObject::SetNative(void* handle) {
  // Setting the held handle again must do nothing, or it would be freed and then kept.
  if (handle == native) return;
  ReleaseSilently();
  native = handle;
}

void* GxObject::DetachNative() { return std::exchange(native, nullptr); }

bool GxObject::DeleteNative() {
  if (native == nullptr) return false;
  void* handle = std::exchange(native, nullptr);
  bool ok = GxStore(deleter_(handle));
  OnNativeReleased();
  return ok;
}

void GxObject::ReleaseSilently() {
  if (native == nullptr) return;
  deleter_(std::exchange(native, nullptr));
  OnNativeReleased();
}

}  // namespace zelvor
