// What every skin painter shares: colour conversion, rounded paths, 32-bit DIB memory DCs and
// their registry, layered-window updates, child rectangles and clipped DCs, the capture and
// commit pair that lets controls look transparent over their owner, glow and outlined text,
// image averaging and faded backgrounds, and the built-in pictures decoded once.
//
// Everything is drawn off screen in 32-bit DIB sections and reaches the screen as finished
// rectangles. Texts are GBK.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "drawing/drawing.h"
#include "skin/skin_registry.h"

namespace zelvor {

// --- Colour and shape --------------------------------------------------------------------

// COLORREF (0x00BBGGRR) to GDI+ ARGB with the given alpha; the COLORREF's top byte is ignored.
Gdiplus::ARGB ToArgb(COLORREF color, int alpha = 255);
// ARGB back to a COLORREF (top byte 0); the alpha is written to *alpha when asked.
COLORREF ToColorRef(Gdiplus::ARGB argb, int* alpha = nullptr);

// A rounded rectangle as one closed figure; the radius is kept within 1..100.
bool AddRoundRect(GxPath& path, float x, float y, float width, float height, float radius);
// Rounded at the two top corners, open at the bottom.
bool AddTopRoundRect(GxPath& path, float x, float y, float width, float height, float radius);
// Rounded at the top-right corner only (the close button's shape), open at the bottom.
bool AddCloseShape(GxPath& path, float x, float y, float width, float height, float radius);

inline Gdiplus::RectF MakeRectF(float x, float y, float width, float height) {
  return Gdiplus::RectF(x, y, width, height);
}
inline Gdiplus::PointF MakePointF(float x, float y) { return Gdiplus::PointF(x, y); }

// Gives a window a region with corners rounded by 5 pixels over its client size.
void ApplyRoundRegion(HWND hwnd);

// --- Memory DCs and layered windows ------------------------------------------------------

// A bottom-up 32-bit BI_RGB DIB section; its bits are written to *bits when asked.
HBITMAP CreateDib32(int width, int height, void** bits = nullptr);
// Adds the DC to the MemoryDcRegistry, or replaces its bitmap and displaced object.
void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previousObject);
// For a registered DC: puts the displaced object back, deletes the bitmap and the DC, forgets
// it and answers true. Any other DC (null included) is left alone: false.
bool ReleaseMemoryDc(HDC dc);
// A registered memory DC (screen-compatible) holding a fresh CreateDib32 of the size; null
// on failure.
HDC CreateMemoryDc32(int width, int height);
// Number of DCs in the MemoryDcRegistry.
int MemoryDcCount();

// A registered memory DC released (ReleaseMemoryDc) when the owner goes.
class MemoryDcScope {
 public:
  explicit MemoryDcScope(HDC dc = nullptr) : dc_(dc) {}
  ~MemoryDcScope() { ReleaseMemoryDc(dc_); }
  MemoryDcScope(const MemoryDcScope&) = delete;
  MemoryDcScope& operator=(const MemoryDcScope&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// UpdateLayeredWindow with per-pixel alpha and a constant alpha over it. The source defaults
// to the window's backBufferDc, the place to the window's screen rectangle.
bool UpdateLayered(HWND hwnd, HDC sourceDc = nullptr, int alpha = 255, std::optional<SkinRect> place = std::nullopt,
                   POINT source = {0, 0});
// Adds WS_EX_LAYERED; with clickThrough, WS_EX_LAYERED | WS_EX_TRANSPARENT when the window
// has neither.
void MakeLayered(HWND hwnd, bool clickThrough);
void RemoveLayered(HWND hwnd);
bool IsClickThrough(HWND hwnd);

// --- Window functions --------------------------------------------------------------------

std::string GetClassNameText(HWND hwnd);
// 1-based position of hwnd in record index's containers list; 0 when absent.
int FindContainer(int index, HWND hwnd);
// The window text, asked for with WM_GETTEXT when GetWindowText finds none.
std::string GetWindowTextAny(HWND hwnd);

// A child's window rectangle relative to: its parent's window origin; its parent's client
// origin; its owning skin window's window origin; that window's client origin. The first two
// are all zeros for a registered skin window.
RECT ChildRectInParent(HWND hwnd);
RECT ChildRectInParentClient(HWND hwnd);
// A window's outer size (frame included) and its client size.
SIZE WindowSize(HWND hwnd);
SIZE ClientSize(HWND hwnd);
RECT ChildRectInOwnerWindow(HWND hwnd);
RECT ChildRectInOwnerClient(HWND hwnd);

// A child counts as visible by its own WS_VISIBLE, whatever its parent: a window paints
// itself on WM_SHOWWINDOW before it is shown, and its children must be left alone then too.
bool IsChildShown(HWND child);
// Invalidates (with erase) every visible direct child.
void InvalidateChildren(HWND hwnd);
// The window's DC (GetDC when none is given) with the visible, not click-through direct
// children clipped out, so that a blit over the window leaves them alone. The caller
// releases a DC it did not pass.
HDC GetClippedDc(HWND hwnd, HDC dc = nullptr);
// The same, clipping only children the skin does not draw (those without "Hw_FuID").
HDC GetClippedDcForeign(HWND hwnd, HDC dc = nullptr);
// GetClippedDc keeps the list of a skin window's or container's direct children; this drops
// it once a child has come or gone. The skin's procedures call it on WM_PARENTNOTIFY.
void ForgetChildWindows(HWND parent);
// WM_PARENTNOTIFY of a skin window or container: a child created or destroyed.
void OnParentNotify(HWND parent, WPARAM wParam);

// --- Child transparency ------------------------------------------------------------------

// A registered memory DC of rect's size holding what lies behind the control at rect (in the
// control's window coordinates): its owner's back buffer, tinted by the face of the container
// it is or lies in. A window of the desktop's that floats over its owner window ("Hw_FuID",
// such as the list a drop-down combo box drops) gets what the back buffer shows where it
// lies, the picture's average colour past the window's edge. Release it with
// ReleaseMemoryDc; null without an owner.
HDC CaptureChildBackground(HWND hwnd, const RECT& rect);
// Copies the control's finished image (dc at 0,0) into its owner's frameCopyDc at the
// control's place, leaving the control's own visible children out. These commits leave a
// floating window out: it is no part of the owner's picture.
void CommitChildToFrame(HWND hwnd, HDC dc, bool useToolbarOwner = false, bool useWindowRect = false);
// The same for an image of the control's client area (dc at its client origin), placed at
// the client area inside the control's frame.
void CommitClientToFrame(HWND hwnd, HDC dc);
// The same for a control's whole window (dc at its window origin), leaving out the pixels of
// the key colour: what shows through them in the frame copy is what the control's children
// drew there.
void CommitWindowToFrameKeyed(HWND hwnd, HDC dc, COLORREF key, bool useToolbarOwner = false);
// Repaints the window from its owner's frameCopyDc (a top-level window from its own). Uses
// the given DC, else the window's DC, which it then releases.
void PaintFromFrameCopy(HWND hwnd, bool useToolbarOwner = false, bool useForeignClip = false, HDC dc = nullptr);
// The record of the window's "Hw_lbID": every container repaints its background in full next
// time; unless containersOnly, so do its toolbars, labels, lists and auxiliary windows.
void MarkBackgroundsStale(HWND hwnd, bool containersOnly);
// A tab control's body (the page area under the tabs), in its client coordinates, with the
// tabs as deep as `item`'s.
RECT TabBodyRect(HWND tab, int item = 0);

// --- Text effects ------------------------------------------------------------------------

// Text with a soft halo: a blurred copy in glowColor, four faint copies around, then the text.
bool DrawGlowText(GxGraphics& graphics, const char* text, const Gdiplus::RectF& rect, COLORREF textColor,
                  COLORREF glowColor, int scale = 4, const char* fontName = kSkinDefaultFontName,
                  int style = Gdiplus::FontStyleRegular, float size = 12.0f,
                  Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear,
                  Gdiplus::StringAlignment lineAlignment = Gdiplus::StringAlignmentNear, int formatFlags = 0);
// Text with a thin outline: four copies shifted by spread in outlineColor, then the text.
bool DrawOutlinedText(GxGraphics& graphics, const char* text, const Gdiplus::RectF& rect, COLORREF textColor,
                      COLORREF outlineColor, int spread = 1, const char* fontName = kSkinDefaultFontName,
                      int style = Gdiplus::FontStyleRegular, float size = 13.0f,
                      Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear,
                      Gdiplus::StringAlignment lineAlignment = Gdiplus::StringAlignmentNear, int formatFlags = 0);

// --- Image processing --------------------------------------------------------------------

constexpr int kAverageColorSamples = 2000;
// The mean colour of sampled pixels (0xFF in the top byte); with a margin only the last
// marginX columns / marginY rows are sampled. 0 when the image does not load.
COLORREF ImageAverageColor(GxBytes image, int samples = kAverageColorSamples, int marginX = 0, int marginY = 0);
COLORREF ImageAverageColorOfFile(const char* path, int samples = kAverageColorSamples, int marginX = 0,
                                 int marginY = 0);
// The image as PNG with its bottom edge and one side faded into color: the right side
// (placed at the left), or the left side when fadeLeft is given as 0. The band is fade pixels
// wide, 30 % of the image width by default. Empty when the image does not load.
std::vector<unsigned char> MakeFadedBackground(GxBytes image, std::optional<int> fade, COLORREF color,
                                               std::optional<int> fadeLeft = std::nullopt);
std::vector<unsigned char> MakeFadedBackgroundOfFile(const char* path, std::optional<int> fade, COLORREF color,
                                                     std::optional<int> fadeLeft = std::nullopt);

// --- Decoded pictures --------------------------------------------------------------------
// Pictures are decoded once and kept decoded until SkinTeardown: the built-in glyphs by name,
// and any picture held as bytes (caption glyphs, pane icons, backgrounds) by its content.
// Drawing and measuring take the cache's lock, so message-box threads may draw too.

// The encoded bytes of a built-in picture (resources/), empty when there is none.
GxBytes BuiltinGlyphBytes(const char* name);
// Draws the picture into the rectangle; false when it does not decode.
bool DrawPicture(GxGraphics& graphics, GxBytes picture, float x, float y, float width, float height);
bool DrawBuiltinGlyph(GxGraphics& graphics, const char* name, float x, float y, float width, float height);
// The picture's size; false (0 x 0) when it does not decode.
bool PictureSize(GxBytes picture, int* width, int* height);
// Number of pictures decoded and kept.
int DecodedPictureCount();

}  // namespace zelvor
