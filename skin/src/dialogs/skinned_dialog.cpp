// SkinDialog: a "#32770" dialog (a message box's, handed over by its hook) becomes a skinned
// dialog: 10 pixels wider with rounded corners, a record with one close button, transparent
// until its fade-in, its children skinned in the dialog order, and SkinDialogProc in front.
#include <windows.h>

#include "resources/builtin_pictures.h"
#include "skin/skin_controls.h"
#include "skin/skin_dialog.h"
#include "skin/skin_primitives.h"
#include "skin/skin_registry.h"

namespace zelvor {
namespace {

constexpr int kCloseGlyphWidth = 38;
constexpr int kCloseGlyphHeight = 18;
constexpr COLORREF kDialogCaptionTextColor = 0xFFFFFF;
constexpr COLORREF kDialogCaptionGlowColor = 0x808080;
constexpr int kDialogCaptionFontSize = 13;
// The strip of a single button: one button wide, three pixels around it.
constexpr int kStripMargin = 3;
// Where the strip starts until LayoutCaptionButtons places it: clear of a 4-pixel frame and
// 2 pixels more.
constexpr int kStripFrameGap = 4 + 2;
// The button band reaches 10 pixels above the dialog's first button.
constexpr int kButtonBandAbove = 10;

SkinBytes CopyBytes(GxBytes bytes) {
  const auto* first = static_cast<const unsigned char*>(bytes.data);
  return bytes.empty() ? SkinBytes() : SkinBytes(first, first + bytes.size);
}

SkinWindowRecord NewDialogRecord(HWND dialog) {
  const SIZE size = WindowSize(dialog);
  SkinWindowRecord record;
  record.hwnd = dialog;
  record.captionHeight = kDialogCaptionHeight;
  record.captionButtonsEnabled = true;
  record.hasCloseButton = true;
  record.showCaptionText = true;
  record.captionTextColor = kDialogCaptionTextColor;
  record.captionGlowColor = kDialogCaptionGlowColor;
  record.captionFontName = kSkinDefaultFontName;
  record.captionFontSize = kDialogCaptionFontSize;
  record.dialogButtonBandHeight = DialogButtonBandHeight(dialog);
  CaptionButton close;
  close.width = kCloseGlyphWidth;
  close.height = kCloseGlyphHeight;
  close.image = CopyBytes(BuiltinGlyphBytes(kPictureDialogClose));
  close.kind = kCaptionClose;
  close.tooltipText = "关闭";
  record.captionButtons.Clear();
  record.captionButtons.Append(close);
  record.captionButtonsWidth = kCloseGlyphWidth + kStripMargin;
  record.captionButtonsHeight = kDialogCloseHeight;
  record.captionButtonsX = size.cx - kStripFrameGap - record.captionButtonsWidth;
  record.captionButtonsY = 0;
  return record;
}

}  // namespace

int DialogButtonBandHeight(HWND dialog) {
  HWND button = FindWindowExW(dialog, nullptr, L"BUTTON", nullptr);
  return button != nullptr ? WindowSize(dialog).cy - ChildRectInParent(button).top + kButtonBandAbove : 0;
}

int SkinDialog(HWND dialog) {
  if (const int existing = FindSkinWindow(dialog)) return existing;
  if (!IsWindow(dialog)) return 0;
  RECT rect = {};
  GetWindowRect(dialog, &rect);
  MoveWindow(dialog, rect.left, rect.top, rect.right - rect.left + kDialogWidening, rect.bottom - rect.top, TRUE);
  const SIZE size = WindowSize(dialog);
  // A region the window takes is the window's; one it refuses is still ours.
  HRGN region = CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, kDialogCornerEllipse, kDialogCornerEllipse);
  if (region != nullptr && !SetWindowRgn(dialog, region, TRUE)) DeleteObject(region);
  const SkinWindowRecord filled = NewDialogRecord(dialog);
  SetWindowLongPtrW(dialog, GWL_STYLE, GetWindowLongPtrW(dialog, GWL_STYLE) | WS_SYSMENU);
  // Transparent until the first paint starts its fade-in.
  MakeLayered(dialog, false);
  SetLayeredWindowAttributes(dialog, 0, 0, LWA_ALPHA);

  // Not under the registry lock while the children are skinned: that sends them messages.
  SkinWindowRecord* added = AddSkinWindow(dialog, filled);
  if (added == nullptr) return FindSkinWindow(dialog);
  SkinWindowRecord& record = *added;
  LayoutCaptionButtons(record);
  InstallDialogChildSkins(record, dialog);
  record.childrenInstalled = true;
  record.needsFullRepaint = true;
  record.previousWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinDialogProc)));
  SetSkinProp(dialog, kPropPreviousProc, reinterpret_cast<LONG_PTR>(record.previousWndProc));
  return FindSkinWindow(dialog);
}

void LayoutCaptionButtons(SkinWindowRecord& record) {
  const SIZE size = WindowSize(record.hwnd);
  record.captionButtonsX = size.cx - kDialogCloseWidth;
  for (CaptionButton& button : record.captionButtons)
    button.rect = Gdiplus::RectF(static_cast<float>(size.cx - kDialogCloseWidth), 0,
                                 static_cast<float>(kDialogCloseWidth), static_cast<float>(kDialogCloseHeight));
}

}  // namespace zelvor
