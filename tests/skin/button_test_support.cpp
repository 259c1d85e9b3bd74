/*
 * Gives each button test a freshly painted gallery and lets it read back what the screen and the
 * frame copy hold at a control's own coordinates. SetUp parks the pointer on an empty place before
 * the window exists, since a pointer already over a button could make it hot. MessageWatch sits in
 * front of the control's current procedure, counts each message and passes it on, finding its
 * object through a window property.
 */
#include "button_test_support.h"

#include "skin/skin_primitives.h"
#include "skin_window_test_support.h"
#include "test_support.h"

namespace zelvor {
namespace {

constexpr wchar_t kWatchProp[] = L"ZelvorTestMessageWatch";

}  // namespace

void GalleryTest::SetUp() {
  static const bool started = GalleryWindow::Start();
  ASSERT_TRUE(started);
  MovePointer(kGalleryLeft + kGalleryEmptyPlace.x, kGalleryTop + kGalleryEmptyPlace.y);
  gallery_ = std::make_unique<GalleryWindow>();
  ASSERT_NE(hwnd(), nullptr);
  ASSERT_TRUE(PumpUntil([this] { return record().backBufferDc != nullptr && record().frameCopyDc != nullptr; },
                        kButtonTimeoutMs));
  PumpPending();
}

void GalleryTest::TearDown() {
  gallery_.reset();
  PumpPending();
}

SkinWindowRecord& GalleryTest::record() const { return *RecordOf(hwnd()); }

uint32_t GalleryTest::ScreenPixel(HWND control, POINT p) const { return ScreenPixelOf(control, p); }

uint32_t GalleryTest::FramePixel(HWND control, POINT p) const {
  const RECT place = ChildRectInOwnerClient(control);
  return PixelOf(record().frameCopyDc, place.left + p.x, place.top + p.y);
}

void GalleryTest::PointAt(HWND control, POINT p) const {
  ClientToScreen(control, &p);
  MovePointer(p.x, p.y);
}

void GalleryTest::PointAway() const {
  MovePointer(kGalleryLeft + kGalleryEmptyPlace.x, kGalleryTop + kGalleryEmptyPlace.y);
}

MessageWatch::MessageWatch(HWND control) : control_(control) {
  // The property goes in before the procedure, because Proc dereferences it at the first message;
  // the destructor undoes the two in the opposite order.
  SetPropW(control, kWatchProp, this);
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
}

MessageWatch::~MessageWatch() {
  if (!IsWindow(control_)) return;
  SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  RemovePropW(control_, kWatchProp);
}

LRESULT CALLBACK MessageWatch::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* watch = static_cast<MessageWatch*>(GetPropW(hwnd, kWatchProp));
  ++watch->counts_[msg];
  if (msg == WM_MOUSEMOVE) {
    RECT client = {};
    GetClientRect(hwnd, &client);
    // Under capture a point left of or above the client area is negative: y = -5 arrives as
    // 0xFFFB, and without the cast to short would read as 65531.
    const POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    watch->lastOutside_ = !PtInRect(&client, p);
  }
  return CallWindowProcW(watch->previous_, hwnd, msg, wParam, lParam);
}

int Greenness(uint32_t c) { return GreenOf(c) - (RedOf(c) + BlueOf(c)) / 2; }

}  // namespace zelvor
