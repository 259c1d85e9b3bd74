// Skinned headers: the column header of a report list view, and any header on a skinned
// window. Every column is a translucent gradient cell with a separator, its picture and its
// text, drawn off screen over what lies behind it; with HDS_BUTTONS the column under the
// mouse and the one pressed get their own gradients.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "child_entry.h"
#include "child_install.h"
#include "common/boundary.h"
#include "common/gbk_text.h"
#include "core/control_notices.h"
#include "skin/skin_containers.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"

namespace zelvor {
namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// The cell's gradients: alphas from top to bottom.
constexpr int kButtonsTopAlpha = 80;      // white
constexpr int kButtonsBottomAlpha = 120;  // theme
constexpr int kFlatTopAlpha = 60;         // theme
constexpr int kFlatBottomAlpha = 10;      // theme
constexpr int kHotTopAlpha = 60;          // theme
constexpr int kHotBottomAlpha = 30;       // black
constexpr int kPressedTopAlpha = 30;      // black
constexpr int kPressedBottomAlpha = 120;  // white
constexpr int kSeparatorTopAlpha = 60;    // black
constexpr int kSeparatorBottomAlpha = 50; // white
// The mouse within this many pixels of a column's edge is over the divider, not the column.
constexpr int kDividerBand = 5;
constexpr int kHeaderTextBytes = 260;

bool EntryOf(HWND hwnd, HeaderEntry* entry) {
  const auto copy = CopyChildEntry(hwnd, &SkinWindowRecord::headers);
  if (copy) *entry = *copy;
  return copy.has_value();
}

bool IsListView(HWND hwnd) { return lstrcmpiA(GetClassNameText(hwnd).c_str(), "SysListView32") == 0; }

// One column as the header holds it.
struct Column {
  RECT rect = {};
  int format = 0;
  std::string text;
  HBITMAP bitmap = nullptr;  // the header's
  int image = -1;
};

Column ReadColumn(HWND header, int i) {
  Column column;
  SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&column.rect));
  wchar_t text[kHeaderTextBytes] = {};
  HDITEMW item = {};
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE;
  item.pszText = text;
  item.cchTextMax = kHeaderTextBytes;
  if (!SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item))) return column;
  column.format = item.fmt;
  column.text = GbkFromWide(item.pszText ? item.pszText : L"");
  column.bitmap = (item.fmt & HDF_BITMAP) ? item.hbm : nullptr;
  column.image = (item.fmt & HDF_IMAGE) ? item.iImage : -1;
  return column;
}

// The column's picture: its image-list icon, else its bitmap. Empty when it has neither.
GxBitmap ColumnPicture(const HeaderEntry& header, const Column& column) {
  GxBitmap picture;
  if (column.image >= 0 && header.imageList) {
    HICON icon = ImageList_GetIcon(static_cast<HIMAGELIST>(header.imageList), column.image, ILD_TRANSPARENT);
    if (icon) {
      picture.CreateBitmapFromHICON(icon);
      DestroyIcon(icon);
    }
  } else if (column.bitmap) {
    picture.CreateBitmapFromHBITMAP(column.bitmap);
  }
  return picture;
}

void FillCell(GxGraphics& graphics, const GxPath& path, ARGB color) {
  GxSolidBrush brush;
  if (brush.CreateSolidFill(color)) graphics.FillPath(brush, path);
}

void FillDown(GxGraphics& graphics, const GxPath& path, int height, ARGB top, ARGB bottom) {
  GxLinearGradientBrush brush;
  if (brush.CreateLineBrush(PointF(0, 0), PointF(0, static_cast<float>(height)), top, bottom))
    graphics.FillPath(brush, path);
}

GxPath CellPath(int width, int height) {
  GxPath path;
  if (path.CreatePath()) path.AddPathRectangle(0, 0, static_cast<float>(width), static_cast<float>(height));
  return path;
}

// Where the picture and text start: after the margin, or aligned as the column asks while
// they fit.
int ContentLeft(int format, int width, int textWidth, int pictureWidth, int margin) {
  const bool fits = textWidth + pictureWidth + margin < width;
  if (format & HDF_RIGHT) return fits ? width - pictureWidth - textWidth : margin;
  if (format & HDF_CENTER) return fits ? (width - pictureWidth - margin - textWidth) / 2 : margin;
  return margin;
}

// Draws one column into dc, a capture of the cell (cellWidth x height) at the column's place.
void DrawCell(HDC dc, const HeaderEntry& header, const Column& column, int i, int cellWidth, int margin) {
  GxGraphics graphics;
  if (!graphics.CreateFromHDC(dc)) return;
  const int w = column.rect.right - column.rect.left;
  const int h = column.rect.bottom - column.rect.top;
  const GxPath cell = CellPath(cellWidth, h);
  FillCell(graphics, cell, ToArgb(kWhite, TranslucentControls() ? skinOptions.controlAlpha : 255));
  if (header.hasButtons)
    FillDown(graphics, cell, h, ToArgb(kWhite, kButtonsTopAlpha), ToArgb(skinThemeColor, kButtonsBottomAlpha));
  else
    FillDown(graphics, cell, h, ToArgb(skinThemeColor, kFlatTopAlpha), ToArgb(skinThemeColor, kFlatBottomAlpha));
  if (header.hasButtons) {
    const GxPath columnPath = CellPath(w, h);
    if (header.hot && header.hotColumn == i)
      FillDown(graphics, columnPath, h, ToArgb(skinThemeColor, kHotTopAlpha), ToArgb(kBlack, kHotBottomAlpha));
    if (header.pressedColumn == i)
      FillDown(graphics, columnPath, h, ToArgb(kBlack, kPressedTopAlpha), ToArgb(kWhite, kPressedBottomAlpha));
  }
  GxLinearGradientBrush separatorBrush;
  GxPen separator;
  if (separatorBrush.CreateLineBrush(PointF(0, 0), PointF(0, static_cast<float>(h)), ToArgb(kBlack, kSeparatorTopAlpha),
                                     ToArgb(kWhite, kSeparatorBottomAlpha)) &&
      separator.CreatePen2(separatorBrush))
    graphics.DrawLineI(separator, w - 1, 0, w - 1, h);

  const GxBitmap picture = ColumnPicture(header, column);
  const int pictureWidth = picture.IsEmpty() ? 0 : static_cast<int>(picture.GetImageWidth());
  const int pictureHeight = picture.IsEmpty() ? 0 : static_cast<int>(picture.GetImageHeight());
  const int textWidth = MeasureTextWidth(column.text.c_str(), header.fontFace.c_str(), header.fontSize, header.fontStyle);
  const int x = ContentLeft(column.format, w, textWidth, pictureWidth, margin);
  if (!picture.IsEmpty()) graphics.DrawImageI(picture, x, (h - pictureHeight) / 2);
  GxFont font;
  GxStringFormat format;
  GxSolidBrush text;
  if (!font.CreateFont(header.fontFace.c_str(), static_cast<float>(header.fontSize), header.fontStyle) ||
      !format.CreateStringFormat() || !text.CreateSolidFill(ToArgb(kBlack)))
    return;
  format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetStringFormatAlign(Gdiplus::StringAlignmentNear);
  const Gdiplus::RectF box(static_cast<float>(x + pictureWidth), 0.0f,
                           static_cast<float>(w - pictureWidth - 2 * margin), static_cast<float>(h));
  graphics.DrawString(column.text.c_str(), font, box, format, text);
}

// The last column of a list view's header reaches the list's right edge, so that no bare
// strip is left beside it.
int CellWidth(HWND header, const RECT& rect, bool last) {
  const int width = rect.right - rect.left;
  HWND parent = GetParent(header);
  if (!last || !IsListView(parent)) return width;
  RECT client = {};
  GetClientRect(parent, &client);
  return rect.right < client.right ? client.right - rect.left : width;
}

// --- The header's procedure ----------------------------------------------------------------

int OwnerOf(HWND hwnd) { return static_cast<int>(GetSkinProp(hwnd, kPropOwner)); }
int IndexOf(HWND hwnd) { return static_cast<int>(GetSkinProp(hwnd, kPropIndex)); }

// Runs change(owner record, header entry) under the registry lock when both are there.
template <typename Change>
void UpdateHeader(HWND hwnd, Change change) {
  SkinRegistryLock lock;
  SkinWindowRecord* owner = SkinRecordAt(OwnerOf(hwnd));
  HeaderEntry* header = owner ? owner->headers.At(IndexOf(hwnd)) : nullptr;
  if (header && header->hwnd == hwnd) change(*owner, *header);
}

void ClearHover(HWND hwnd) {
  UpdateHeader(hwnd, [](SkinWindowRecord&, HeaderEntry& header) {
    header.lastHotColumnPainted = 0;
    header.hotColumn = 0;
    header.hot = false;
  });
  PaintHeader(hwnd);
}

void OnMouseMove(HWND hwnd, LPARAM position) {
  TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&track);
  const int index = IndexOf(hwnd);
  const int column = HitTestHeaderColumn(hwnd, position);
  bool paint = false;
  bool clear = false;
  UpdateHeader(hwnd, [&](SkinWindowRecord& owner, HeaderEntry& header) {
    owner.childUnderMouse = index;
    if (index >= 1 || owner.hotChildKind != kHotHeader) {
      header.hot = true;
      header.hotColumn = column;
      owner.hotChildKind = kHotHeader;
    }
    if (header.hotColumn != header.lastHotColumnPainted && header.hotColumn >= 1 && !header.pressed) {
      header.lastHotColumnPainted = header.hotColumn;
      paint = true;
    } else if (header.hotColumn == 0) {
      clear = true;
    }
  });
  if (paint) PaintHeader(hwnd);
  if (clear) ClearHover(hwnd);
  UpdateHeader(hwnd, [](SkinWindowRecord& owner, HeaderEntry&) { owner.hotChildIndex = owner.childUnderMouse; });
}

void OnButtonDown(HWND hwnd) {
  UpdateHeader(hwnd, [](SkinWindowRecord&, HeaderEntry& header) {
    header.pressed = true;
    if (header.hotColumn >= 1) header.pressedColumn = header.hotColumn;
  });
}

void OnButtonUp(HWND hwnd) {
  UpdateHeader(hwnd, [](SkinWindowRecord&, HeaderEntry& header) {
    header.pressed = false;
    header.pressedColumn = 0;
  });
}

void OnMouseLeave(HWND hwnd) {
  UpdateHeader(hwnd, [](SkinWindowRecord& owner, HeaderEntry&) { owner.hotChildIndex = 0; });
  ClearHover(hwnd);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  PaintHeader(hwnd, dc);
  EndPaint(hwnd, &paint);
}

// The header's image list is not freed with it: it belongs to whoever set it (the list view
// for its own header), who frees it once.
static LRESULT HandleHeaderMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOVE: PaintHeader(hwnd); break;
    case WM_PAINT: OnPaint(hwnd); return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT); return 1;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, lParam); break;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd); break;
    case WM_LBUTTONUP: OnButtonUp(hwnd); break;
    case WM_MOUSELEAVE: OnMouseLeave(hwnd); break;
  }
  return PassToPreviousProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK HeaderWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleHeaderMessage(hwnd, msg, wParam, lParam); }, LRESULT{0});
}

// A list view hands its font to its header; a header that was given none still writes in the
// list's font, so that its titles match the rows below them.
HWND FontSource(HWND header) {
  HWND parent = GetParent(header);
  if (SendMessageW(header, WM_GETFONT, 0, 0) == 0 && parent && IsListView(parent)) return parent;
  return header;
}

void InstallHeader(SkinWindowRecord& owner, HWND header) {
  if (IsInstalled(owner, &SkinWindowRecord::headers, header)) return;
  HeaderEntry entry;
  entry.hasButtons = (GetWindowLongPtrW(header, GWL_STYLE) & HDS_BUTTONS) != 0;
  const ControlFont font = QueryControlFont(FontSource(header));
  entry.fontFace = font.face;
  entry.fontSize = font.size;
  entry.fontStyle = font.style;
  entry.imageList = reinterpret_cast<HANDLE>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
  InstallChildControl(owner, &SkinWindowRecord::headers, header, HeaderWndProc, entry);
}

}  // namespace

void SkinHeaders(SkinWindowRecord& owner, HWND parent) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, WC_HEADERW, [&](HWND header) { InstallHeader(owner, header); });
  ForEachChildOfClass(parent, WC_LISTVIEWW, [&](HWND list) {
    if (HWND header = FindWindowExW(list, nullptr, WC_HEADERW, nullptr)) InstallHeader(owner, header);
  });
}

int HitTestHeaderColumn(HWND hwnd, LPARAM mousePosition) {
  HeaderEntry header;
  if (!EntryOf(hwnd, &header)) return 0;
  const int x = static_cast<short>(LOWORD(mousePosition));
  const int count = static_cast<int>(SendMessageW(header.hwnd, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 1; i <= count; ++i) {
    RECT rect = {};
    SendMessageW(header.hwnd, HDM_GETITEMRECT, i - 1, reinterpret_cast<LPARAM>(&rect));
    if (rect.left + kDividerBand <= x && x <= rect.right - kDividerBand) return i;
  }
  return 0;
}

void PaintHeader(HWND hwnd, HDC dc) {
  HeaderEntry header;
  if (!EntryOf(hwnd, &header)) return;
  const int count = static_cast<int>(SendMessageW(header.hwnd, HDM_GETITEMCOUNT, 0, 0));
  const int margin = static_cast<int>(SendMessageW(header.hwnd, HDM_GETBITMAPMARGIN, 0, 0));
  HDC target = dc ? dc : GetDC(header.hwnd);
  if (target == nullptr) return;
  for (int i = 1; i <= count; ++i) {
    Column column = ReadColumn(header.hwnd, i - 1);
    const int cellWidth = CellWidth(header.hwnd, column.rect, i == count);
    const int height = column.rect.bottom - column.rect.top;
    if (cellWidth <= 0 || height <= 0) continue;
    const RECT cell = {column.rect.left, column.rect.top, column.rect.left + cellWidth, column.rect.bottom};
    MemoryDcScope capture(CaptureChildBackground(header.hwnd, cell));
    if (!capture) continue;
    DrawCell(capture.Get(), header, column, i, cellWidth, margin);
    BitBlt(target, cell.left, cell.top, cellWidth, height, capture.Get(), 0, 0, SRCCOPY);
  }
  CommitChildToFrame(header.hwnd, target);
  if (!dc) ReleaseDC(header.hwnd, target);
}

}  // namespace zelvor
