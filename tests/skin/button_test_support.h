// The gallery window as the button tests' fixture: shown and painted, the pointer away from
// it, with what the tests read and do on its buttons: screen pixels through a button's own
// DC, the owner's frame copy, pointer positions on a button, and a watch on the messages a
// button receives.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "gallery_window.h"
#include "skin/skin_registry.h"

namespace zelvor {

constexpr DWORD kButtonTimeoutMs = 5000;

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND hwnd() const { return gallery_->hwnd(); }
  const GalleryButtons& buttons() const { return gallery_->buttons(); }
  SkinWindowRecord& record() const;
  // What the screen shows at a client point of the control (0x00RRGGBB).
  uint32_t ScreenPixel(HWND control, POINT p) const;
  // The owner's frame copy at a client point of the control.
  uint32_t FramePixel(HWND control, POINT p) const;
  // The pointer to a client point of the control.
  void PointAt(HWND control, POINT p) const;
  // The pointer well away from every button (over the gallery's empty lower part).
  void PointAway() const;

  std::unique_ptr<GalleryWindow> gallery_;
};

// Counts the messages a control receives, from a procedure put in front of the skin's.
class MessageWatch {
 public:
  explicit MessageWatch(HWND control);
  ~MessageWatch();
  int count(UINT msg) const {
    const auto found = counts_.find(msg);
    return found == counts_.end() ? 0 : found->second;
  }
  int moves() const { return count(WM_MOUSEMOVE); }
  // The last mouse move's point was outside the control's client area.
  bool lastOutside() const { return lastOutside_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND control_;
  WNDPROC previous_;
  std::map<UINT, int> counts_;
  bool lastOutside_ = false;
};

inline POINT ClientCentre(HWND control) {
  RECT client = {};
  GetClientRect(control, &client);
  return {client.right / 2, client.bottom / 2};
}

// How much greener than grey a colour is: the theme colour's tint.
int Greenness(uint32_t c);

}  // namespace zelvor
