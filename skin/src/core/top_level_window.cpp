// Skinning a top-level window: its record, the caption button strip and its tooltips, the
// status bar, and the layouts that follow every size change. The window procedure that runs
// the skinned window is in top_level_window_proc.cpp.
#include "skin/top_level_window.h"

#include <algorithm>

#include "drawing/nine_grid_image.h"
#include "resources/builtin_pictures.h"
#include "skin/skin_controls.h"
#include "skin/skin_primitives.h"
#include "skin/window_paint.h"

namespace zelvor {
namespace {

struct CaptionButtonRow {
  int kind;
  int width;
  const char* glyph;
  // Null for buttons with a single look; only the maximize button has a second picture.
  const char* restoreGlyph;
  const char* tooltipText;
};

// The buttons in the order the strip shows them, left to right.
const CaptionButtonRow kCaptionButtonTable[] = {
    {kCaptionHelp, kCaptionButtonWidth, kPictureCaptionHelp, nullptr, "帮助"},
    {kCaptionMenu, kCaptionButtonWidth, kPictureCaptionMenu, nullptr, "主菜单"},
    {kCaptionMinimize, kCaptionButtonWidth, kPictureCaptionMinimize, nullptr, "最小化"},
    {kCaptionMaximize, kCaptionButtonWidth, kPictureCaptionMaximize, kPictureCaptionRestore, "最大化"},
    {kCaptionClose, kCloseButtonWidth, kPictureCaptionClose, nullptr, "关闭"},
};

// CaptionButtonClick swaps these two as the window's state flips.
const char kMaximizeTip[] = "最大化";
const char kRestoreTip[] = "还原";

constexpr int kMinTrackWidth = 200;
constexpr int kMinTrackHeight = 150;
constexpr int kOpaque = 255;
constexpr int kDefaultStatusFontSize = 12;
constexpr int kDefaultCaptionFontSize = 12;
// COLORREF keeps red in the lowest byte. White and grey have three equal bytes, so the order does
// not show in these constants; it would for any other colour.
constexpr COLORREF kCaptionTextColor = 0xFFFFFF;
constexpr COLORREF kCaptionOutlineColor = 0x808080;
constexpr COLORREF kStatusGlowColor = 0xFFFFFF;

// Makes a copy that the record owns. Empty input gives an empty vector without doing arithmetic on
// its pointer.
SkinBytes CopyBytes(GxBytes bytes) {
  const auto* first = static_cast<const unsigned char*>(bytes.data);
  return bytes.empty() ? SkinBytes() : SkinBytes(first, first + bytes.size);
}

// Left and top of a client rectangle are 0, so right and bottom serve as width and height
// throughout. If the call fails, all four stay 0.
RECT ClientRectOf(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  return client;
}

bool Wanted(const SkinWindowRecord& record, int kind) {
  switch (kind) {
    case kCaptionHelp: return record.hasHelpButton;
    case kCaptionMenu: return record.hasMenuButton;
    case kCaptionMinimize: return record.hasMinimizeButton;
    case kCaptionMaximize: return record.hasMaximizeButton;
    // Takes the close button and any kind without a case of its own, so a new row in the table
    // needs a case here too.
    default: return record.hasCloseButton;
  }
}

// The window's own picture, prepared for its placement like any background.
void TakeOwnBackground(SkinWindowRecord& record, GxBytes image) {
  // With no picture the record keeps its background fields as they are. Otherwise the average
  // colour has to be computed first, because preparing the picture uses it.
  if (image.empty()) return;
  record.backgroundAverageColor = ImageAverageColor(image, kAverageColorSamples);
  record.backgroundImage = PrepareBackgroundImage(image, record.backgroundMode, record.backgroundAverageColor);
}

// Builds the strip from nothing, in table order and with only the wanted buttons, so a button's
// index depends on which others are present. Code that needs a certain button looks at its kind,
// not at a fixed index.
void BuildCaptionButtons(SkinWindowRecord& record, const RECT& client) {
  record.captionButtons.Clear();
  int widths = 0;
  for (const CaptionButtonRow& row : kCaptionButtonTable) {
    if (!Wanted(record, row.kind)) continue;
    CaptionButton button;
    button.width = row.width;
    button.height = kCaptionButtonHeight;
    button.image = CopyBytes(BuiltinGlyphBytes(row.glyph));
    if (row.restoreGlyph) button.image2 = CopyBytes(BuiltinGlyphBytes(row.restoreGlyph));
    button.kind = row.kind;
    button.tooltipText = row.tooltipText;
    record.captionButtons.Append(button);
    widths += row.width;
  }
  // One pixel between buttons and three around the strip.
  record.captionButtonsWidth = widths + (record.captionButtons.Count() - 1) + 3;
  record.captionButtonsHeight = kCaptionStripHeight;
  record.captionButtonsY = 0;
  // A first position only; LayoutCaptionStrip sets it again from the current client size, using
  // the width computed above.
  record.captionButtonsX = client.right - skinBorderWidth - record.captionButtonsWidth - 2;
}

// Fills a record from the options, with a default for each one left out, and registers nothing.
// The minimize and maximize buttons follow the window's style bits, not the options. A caption
// height below kMinCaptionHeight is raised to it.
SkinWindowRecord NewRecord(HWND hwnd, LONG_PTR style, const RECT& client, const SkinWindowOptions& options) {
  SkinWindowRecord record;
  record.hwnd = hwnd;
  record.captionHeight = std::max(options.captionHeight.value_or(0), kMinCaptionHeight);
  record.hasHelpButton = options.helpButton.value_or(false);
  record.hasMenuButton = options.menuButton.value_or(false);
  record.hasMinimizeButton = (style & WS_MINIMIZEBOX) != 0;
  record.hasMaximizeButton = (style & WS_MAXIMIZEBOX) != 0;
  record.captionButtonsEnabled = options.captionButtonsEnabled.value_or(true);
  // Needs both: switching the caption buttons off also removes the close button, whatever
  // noCloseButton says.
  record.hasCloseButton = !options.noCloseButton.value_or(false) && record.captionButtonsEnabled;
  record.resizable = options.resizable.value_or(true);
  record.showCaptionText = options.showCaptionText.value_or(true);
  record.hideCaptionIcon = options.hideCaptionIcon.value_or(false);
  record.captionGloss = options.captionGloss.value_or(false);
  // Must be set before TakeOwnBackground below, which prepares the picture for this mode.
  record.backgroundMode = options.backgroundMode.value_or(skinBackgroundMode);
  record.clientFillColor = options.clientFillColor.value_or(kSkinNoColor);
  record.clientFillAlpha = options.clientFillAlpha.value_or(kOpaque);
  record.minTrackWidth = kMinTrackWidth;
  record.minTrackHeight = kMinTrackHeight;
  record.maxTrackWidth = GetSystemMetrics(SM_CXSCREEN);
  record.maxTrackHeight = GetSystemMetrics(SM_CYSCREEN);
  TakeOwnBackground(record, options.backgroundImage);
  // Outlined, not glowing: the caption sits on the gloss, where a halo would be lost.
  record.captionTextColor = kCaptionTextColor;
  record.captionGlowColor = kCaptionOutlineColor;
  record.captionFontName = kSkinDefaultFontName;
  record.captionFontSize = kDefaultCaptionFontSize;
  record.captionFontBold = true;
  record.captionTextGlow = false;
  if (options.frameImage && options.frameImage->IsLoaded()) {
    record.hasFrameImage = true;
    record.frameImage = *options.frameImage;
  }
  // Comes after the has... flags are set, since they decide which buttons are built.
  BuildCaptionButtons(record, client);
  return record;
}

// Converts position and size into edges, dropping fractions: X 10 with width 30 gives left 10 and
// right 40.
RECT ButtonToolRect(const CaptionButton& button) {
  const int x = static_cast<int>(button.rect.X);
  const int y = static_cast<int>(button.rect.Y);
  return {x, y, x + static_cast<int>(button.rect.Width), y + static_cast<int>(button.rect.Height)};
}

// A tool's id is the button's index, starting at 1; LayoutCaptionStrip and SetCaptionTip address
// the tools by the same number. The rectangles passed here are provisional until
// LayoutCaptionStrip sends the real ones.
void AddCaptionTools(SkinWindowRecord& record) {
  for (int i = 1; i <= record.captionButtons.Count(); ++i) {
    RECT rect = ButtonToolRect(record.captionButtons[i]);
    record.captionTooltip.AddTool(&rect, true, record.captionButtons[i].tooltipText.c_str(), i);
    record.captionButtonCount = i;
  }
}

// Both ends count as inside, unlike in StrictlyInside, where a point on the edge misses.
bool Inside(int value, int low, int high) { return low <= value && value <= high; }

bool StrictlyInside(const Gdiplus::RectF& rect, int x, int y) {
  return rect.X < x && x < rect.X + rect.Width && rect.Y < y && y < rect.Y + rect.Height;
}

void SetCaptionTip(SkinWindowRecord& record, int button, const char* text) {
  // The record has to change along with the tooltip, because LayoutCaptionStrip sends the record's
  // text again at every layout and would bring the old one back.
  record.captionButtons[button].tooltipText = text;
  record.captionTooltip.UpdateTipText(button, text);
}

}  // namespace

// Returns the window's index in the registry: the existing one if it is already skinned, 0 if hwnd
// is not a window. The record is filled first, then registered, and from then on changed only
// through the registry's copy.
int SkinTopLevelWindow(HWND hwnd, const SkinWindowOptions& options) {
  if (const int existing = FindSkinWindow(hwnd)) return existing;
  if (!IsWindow(hwnd)) return 0;
  // The skin paints the whole client area itself, beneath the controls too.
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN);
  SetWindowLongPtrW(hwnd, GWL_STYLE, style);
  const RECT client = ClientRectOf(hwnd);
  // Set before the record is built, since the strip and the status bar are both placed by this
  // width.
  skinBorderWidth = kSkinFrameWidth;

  SkinWindowRecord filled = NewRecord(hwnd, style, client, options);
  // The system menu keeps Alt+Space and the SC_* commands the caption buttons post.
  SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_SYSMENU);
  // The rest (the tooltip, the children's skins) sends messages to windows and runs without
  // the registry lock.
  SkinWindowRecord* added = AddSkinWindow(hwnd, filled);
  // Null means the window was registered after the check at the top; that registration stands and
  // its index is returned.
  if (added == nullptr) return FindSkinWindow(hwnd);
  SkinWindowRecord& record = *added;
  record.clientWidth = client.right;
  record.clientHeight = client.bottom;
  if (options.captionButtonsEnabled.value_or(false)) record.captionTooltip.Create(hwnd, false);
  AddCaptionTools(record);
  // Has to follow AddCaptionTools, because it moves tools that must already exist.
  LayoutCaptionStrip(record);
  if (options.statusBarHeight.value_or(0) > 0) {
    CreateStatusBar(record, *options.statusBarHeight, options.statusPanes ? &*options.statusPanes : nullptr);
    record.statusGlowTextColor = 0;
    record.statusGlowColor = kStatusGlowColor;
    record.statusFontName = kSkinDefaultFontName;
    record.statusFontSize = kDefaultStatusFontSize;
  }
  // Runs without a status bar too; there are then no panes and the loops do nothing.
  LayoutStatusBar(record);
  InstallChildSkins(record, hwnd);
  record.childrenInstalled = true;
  record.needsFullRepaint = true;
  // The procedure is replaced only after the strip, the status bar and the children's skins are in
  // place, so SkinWindowProc does not meet a half-built record.
  record.previousWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinWindowProc)));
  // UnregisterSkinWindow restores the procedure from this property, not from the record.
  SetSkinProp(hwnd, kPropPreviousProc, reinterpret_cast<LONG_PTR>(record.previousWndProc));
  // Looked up again because the work above ran without the lock, and a removal meanwhile may have
  // shifted the index.
  return FindSkinWindow(hwnd);
}

// Keeps the strip at the right edge and must run after each change of the client width. It moves
// the buttons and their tooltip areas together, so that hit tests and tips agree.
void LayoutCaptionStrip(SkinWindowRecord& record) {
  const RECT client = ClientRectOf(record.hwnd);
  record.captionButtonsX = client.right - record.captionButtonsWidth + 1;
  record.captionButtonsHeight = kCaptionStripHeight;
  for (int i = 1; i <= record.captionButtons.Count(); ++i) {
    CaptionButton& button = record.captionButtons[i];
    const bool close = button.kind == kCaptionClose;
    // The step is the normal button width plus one pixel, so the third button starts two steps
    // after the first. That holds with the wider close button only because it comes last in the
    // table.
    button.rect = Gdiplus::RectF(static_cast<float>(record.captionButtonsX + 2 + (kCaptionButtonWidth + 1) * (i - 1)),
                                 static_cast<float>(record.captionButtonsY + 1),
                                 static_cast<float>(close ? kCloseButtonHitWidth : kCaptionButtonWidth),
                                 static_cast<float>(kCaptionButtonHeight));
    record.captionTooltip.NewToolRect(i, ButtonToolRect(button));
    record.captionTooltip.UpdateTipText(i, button.tooltipText.c_str());
  }
}

// Sets up the bar and its panes from scratch. Without a pane list the whole bar becomes one pane
// of width -1, which means "take the space that is left".
void CreateStatusBar(SkinWindowRecord& record, int height, const std::vector<StatusPane>* panes) {
  const RECT client = ClientRectOf(record.hwnd);
  const int border = skinBorderWidth;
  const int y = client.bottom - border - height - 1;
  record.statusBarHeight = height;
  record.statusBarRect = {border, y, client.right - 2 * border, height};
  record.statusPanes.Clear();
  record.statusPaneRects.Clear();
  if (!panes) {
    record.statusPaneRects.Append(record.statusBarRect);
    record.statusPanes.Append(StatusPane{-1, "", {}, 0});
    return;
  }
  int x = border;
  for (size_t i = 0; i < panes->size(); ++i) {
    // The list counts from 1, so index i here is the pane before this one. In a client 400 wide
    // with border 4, panes of 100, 50 and -1 start at 4, 104 and 154, and the last is 400 - 4 -
    // 154 = 242 wide.
    if (i > 0) x += record.statusPaneRects[static_cast<int>(i)].width;
    const StatusPane& pane = (*panes)[i];
    const int width = pane.width == -1 ? client.right - border - x : pane.width;
    record.statusPaneRects.Append({x, y, width, height});
    record.statusPanes.Append(pane);
  }
}

void LayoutStatusBar(SkinWindowRecord& record) {
  const RECT client = ClientRectOf(record.hwnd);
  const int border = skinBorderWidth;
  record.statusBarRect = {border, client.bottom - record.statusBarHeight - border - 1, client.right - 2 * border,
                          record.statusBarRect.height};
  // Panes and rectangles are separate lists matched by index; the shorter one sets the limit.
  const int panes = std::min(record.statusPanes.Count(), record.statusPaneRects.Count());
  int fixed = 0;
  int sharing = 0;
  for (int i = 1; i <= panes; ++i) {
    if (record.statusPanes[i].width == -1) {
      ++sharing;
    } else {
      fixed += record.statusPaneRects[i].width;
    }
  }
  // Panes of width -1 split what the fixed ones leave: in a client 500 wide with border 4, one
  // pane of 100 and two sharing panes give (500 - 8 - 100) / 2 = 196 each. A remainder is dropped.
  const int share = sharing > 0 ? (client.right - 2 * border - fixed) / sharing : 0;
  int x = border;
  for (int i = 1; i <= panes; ++i) {
    StatusPaneRect& rect = record.statusPaneRects[i];
    rect.y = record.statusBarRect.y;
    rect.x = x;
    if (record.statusPanes[i].width == -1) rect.width = share;
    x += rect.width;
  }
}

// Turns a click into a system command. The commands are posted, not sent, so this function returns
// before the window acts on them and record is not used while the window closes or resizes.
void CaptionButtonClick(SkinWindowRecord& record, int button) {
  if (!record.captionButtons.Has(button)) return;
  HWND hwnd = record.hwnd;
  switch (record.captionButtons[button].kind) {
    case kCaptionClose: PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case kCaptionMaximize:
      record.needsFullRepaint = true;
      record.minimized = false;
      // Flipped first; the tip and the command below both follow the new state. A normal window
      // becomes maximized, gets the restore tip and is sent SC_MAXIMIZE.
      record.maximized = !record.maximized;
      SetCaptionTip(record, button, record.maximized ? kRestoreTip : kMaximizeTip);
      PostMessageW(hwnd, WM_SYSCOMMAND, record.maximized ? SC_MAXIMIZE : SC_RESTORE, 0);
      break;
    case kCaptionMinimize:
      record.minimized = true;
      PostMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    default: break;  // menu and help: only their pressed and hover looks
  }
}

// Returns the button's index, or 0 for a miss, which includes the gaps and the buttons' edge
// pixels. The first test turns away points left of, above or below the strip without looking at
// each button.
int HitCaptionButton(const SkinWindowRecord& record, int x, int y) {
  if (x < record.captionButtonsX ||
      !Inside(y, record.captionButtonsY, record.captionButtonsY + record.captionButtonsHeight)) {
    return 0;
  }
  for (int i = 1; i <= record.captionButtons.Count(); ++i) {
    if (StrictlyInside(record.captionButtons[i].rect, x, y)) return i;
  }
  return 0;
}

int HitStatusPane(const SkinWindowRecord& record, int x, int y) {
  if (record.statusBarHeight <= 0) return 0;
  const SkinRect& bar = record.statusBarRect;
  if (!Inside(x, bar.x, bar.x + bar.width) || !Inside(y, bar.y, bar.y + bar.height)) return 0;
  for (int i = 1; i <= record.statusPaneRects.Count(); ++i) {
    const StatusPaneRect& pane = record.statusPaneRects[i];
    // Edges belong to no pane: one at x 4 with width 100 is hit from 5 to 103, so the pixel where
    // two panes meet answers 0.
    if (pane.x < x && x < pane.x + pane.width && pane.y < y && y < pane.y + pane.height) return i;
  }
  return 0;
}

// Tests the strip as a whole, gaps included, and reaches two pixels further left than
// HitCaptionButton. A point can therefore be over the strip without hitting a button.
bool OverCaptionStrip(const SkinWindowRecord& record, LPARAM point) {
  const int x = PointX(point);
  const int y = PointY(point);
  return Inside(x, record.captionButtonsX - 2, record.captionButtonsX + record.captionButtonsWidth) &&
         Inside(y, 0, record.captionButtonsHeight);
}

// Searches by kind because the position varies with the buttons present. The answer is 0 when
// there is no maximize button, and 0 is not a valid index into the list.
int FindMaximizeButton(const SkinWindowRecord& record) {
  for (int i = 1; i <= record.captionButtons.Count(); ++i) {
    if (record.captionButtons[i].kind == kCaptionMaximize) return i;
  }
  return 0;
}

void TrimWorkingSet() {
  // With -1 for both sizes Windows moves as many pages as it can out of the working set. Nothing
  // is freed: pages used again are faulted back in, so calling this often costs time.
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

}  // namespace zelvor
