// The skin's registry: one SkinWindowRecord per skinned top-level window or dialog, in a dense
// 1-based table, found through the window properties "Hw_lbID" (the window) and "Hw_FuID"
// (a skinned child's owner); the engine-wide options and state; start-up and teardown.
//
// Message boxes register their dialogs from reply threads while the UI thread paints, so
// every access to the table goes through one recursive lock (SkinRegistryLock). Records are
// held by pointer: a record's address stays valid while others come and go, and a record is
// removed only on its own window's thread (WM_NCDESTROY). The thread that owns a window
// therefore finds its record once per message, under the lock, and hands the record itself
// to every helper of that message, which use it without the lock. An index may change at any
// moment another thread's box closes, so no helper takes one: an index is good only inside
// the lock scope that read it.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "drawing/nine_grid_image.h"
#include "skin/skin_tooltip.h"

namespace zelvor {

// An image file held in memory (PNG or JPEG); empty means none.
using SkinBytes = std::vector<unsigned char>;

// "No colour" for the colour fields and arguments that allow none (clientFillColor,
// captionGlowColor, a theme colour of -1).
constexpr COLORREF kSkinNoColor = 0xFFFFFFFF;

// "宋体", the face of every skinned text unless told otherwise (GBK bytes).
constexpr const char kSkinDefaultFontName[] = "\xcb\xce\xcc\xe5";

// A list indexed from 1, as the records keep them. Index 0 and indices past the end mean
// none: At answers null for them.
template <typename T>
class SkinList {
 public:
  SkinList() = default;
  explicit SkinList(size_t emptyEntries) : items_(emptyEntries) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool Has(int index) const { return index >= 1 && index <= Count(); }
  T* At(int index) { return Has(index) ? &items_[index - 1] : nullptr; }
  const T* At(int index) const { return Has(index) ? &items_[index - 1] : nullptr; }
  T& operator[](int index) { return items_[index - 1]; }
  const T& operator[](int index) const { return items_[index - 1]; }
  // Returns the new entry's index.
  int Append(const T& item) {
    items_.push_back(item);
    return Count();
  }
  void RemoveAt(int index) {
    if (Has(index)) items_.erase(items_.begin() + (index - 1));
  }
  void Clear() { items_.clear(); }

  typename std::vector<T>::iterator begin() { return items_.begin(); }
  typename std::vector<T>::iterator end() { return items_.end(); }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

// The installers' rule for a family list: a list holding only its initial empty entry
// (window 0) gives that entry to the first control, otherwise a zeroed entry is appended.
// Returns the entry's index.
template <typename T>
int TakeEmptyOrAppend(SkinList<T>& list) {
  if (list.Count() == 1 && list[1].hwnd == nullptr) {
    list[1] = T{};
    return 1;
  }
  return list.Append(T{});
}

// {x, y, width, height} in pixels.
struct SkinRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
using StatusPaneRect = SkinRect;

struct CaptionButton {
  int width = 0;   // 26, the close button 38
  int height = 0;  // 18
  SkinBytes image;
  SkinBytes image2;  // the maximize button's restore glyph
  int kind = 0;      // see CaptionButtonKind
  std::string tooltipText;
  Gdiplus::RectF rect;  // where the button answers the mouse
};

enum CaptionButtonKind { kCaptionClose = 0, kCaptionMaximize = 1, kCaptionMinimize = 2, kCaptionMenu = 3, kCaptionHelp = 4 };

struct StatusPane {
  int width = 0;  // -1: shares the width the fixed panes leave
  std::string text;
  SkinBytes icon;
  COLORREF textColor = 0;
};

// A caption button fading in or out: 1-based button, step 0..8.
struct CaptionFade {
  int button = 0;
  int step = 0;
};

// Family codes of hotChildKind.
enum SkinChildKind {
  kHotButton = 0,
  kHotEdit = 1,
  kHotTrackbar = 2,
  kHotComboBox = 3,
  kHotList = 4,
  kHotUpDown = 8,
  kHotHeader = 9
};

// The three part rectangles of a simulated scroll bar: first arrow, second arrow, thumb.
using ScrollPartRects = std::array<RECT, 3>;

// Entries of the child-family lists, all fields zero until an installer fills them (the
// initial empty entry of each list stays so). Each starts with the control's window.
struct ButtonEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  int kind = 0;  // 0 push button, 4 radio button, 5 check box
  std::string text;
  bool focused = false;
  std::string fontFace;
  int fontSize = 0;
  int fontStyle = 0;
  bool pressed = false;
};

// Where PlaceScrollBars last put a control's covers: for which window rectangle and scroll
// styles of the control, over which system bars (screen rectangles, vertical then
// horizontal). While these hold, the covers stand where they belong.
struct CoverPlacement {
  bool valid = false;
  RECT control = {};
  LONG_PTR styles = 0;
  RECT bars[2] = {};
};

struct EditEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool focused = false;
  bool mouseDown = false;
  HWND vScrollBar = nullptr;  // simulated scroll bars; null when the edit has none
  HWND hScrollBar = nullptr;
  ScrollPartRects vScrollParts = {};
  ScrollPartRects hScrollParts = {};
  CoverPlacement coverPlacement;
};

struct ListEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool focused = false;
  bool hot = false;
  bool keyScrolling = false;
  HWND vScrollBar = nullptr;
  HWND hScrollBar = nullptr;
  ScrollPartRects vScrollParts = {};
  ScrollPartRects hScrollParts = {};
  bool needsRepaint = false;  // the control redraws its cached background at its next paint
  bool mouseTracked = false;
  int hotScrollPart = 0;
  CoverPlacement coverPlacement;
  // What the frame in the border ring last showed, and over which picture of the owner: a
  // paint that would draw the same frame again leaves it alone.
  struct FrameShown {
    bool valid = false;
    bool hot = false;
    bool focused = false;
    RECT place = {};  // the control's window rectangle in the owner's window coordinates
    unsigned ownerPicture = 0;
  } frameShown;
  // The owner's picture under the client area with the white veil laid over it (a registered
  // memory DC of the client size, made and released by the control's own thread), kept while
  // the owner's picture, the control's place and the veil stay as they were.
  HDC veilDc = nullptr;
  RECT veilPlace = {};  // the client area in the owner's window coordinates
  unsigned veilOwnerPicture = 0;
  int veilAlpha = -1;
};

struct TrackbarEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool vertical = false;
  int tickSide = 0;
  bool hot = false;
  bool selectionRange = false;
};

struct ProgressBarEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool vertical = false;
};

struct ComboBoxEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool focused = false;
};

struct UpDownEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool hot = false;
  int hotPart = 0;
  bool pressed = false;
  bool horizontal = false;
  LPARAM lastMousePosition = 0;
};

struct HeaderEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  bool hot = false;
  int hotColumn = 0;
  int lastHotColumnPainted = 0;
  bool hasButtons = false;
  int pressedColumn = 0;
  bool pressed = false;
  std::string fontFace;
  int fontStyle = 0;
  int fontSize = 0;
  HANDLE imageList = nullptr;  // HIMAGELIST
};

struct ToolbarEntry {
  HWND hwnd = nullptr;
  WNDPROC previousProc = nullptr;
  COLORREF backgroundColor = 0;
  std::string fontFace;
  int fontSize = 0;
  int fontStyle = 0;
  bool isToolbar = false;
  int callerValue = 0;
  bool needsRepaint = false;
};

struct StaticEntry {
  HWND hwnd = nullptr;
  int imagePlacement = 0;
  int kind = 0;  // 1 text, 2 bitmap, 3 icon
  WNDPROC previousProc = nullptr;
  std::string fontFace;
  int fontSize = 0;
  int fontStyle = 0;
};

struct LabelEntry {
  HWND hwnd = nullptr;
  int alignment = 0;
  int lineAlignment = 0;
  bool wrap = false;
  COLORREF textColor = 0;
  bool glow = false;
  COLORREF glowColor = 0;
  std::string fontName;
  int fontSize = 0;
  int fontStyle = 0;
  bool needsRepaint = false;
  WNDPROC previousProc = nullptr;
};

enum ContainerKind { kContainerOther = 0, kContainerGroupBox = 1, kContainerTab = 2 };

struct ContainerEntry {
  HWND hwnd = nullptr;
  COLORREF fillColor = 0;  // 0 = no face
  int fillAlpha = 0;
  bool framed = false;
  WNDPROC previousProc = nullptr;
  // While either is set the container's next paint is a full one: the first follows its own
  // moves, sizes and shows, the second its children's moves.
  bool backgroundStale = false;
  bool childrenMoved = false;
  int clientWidth = 0;
  int clientHeight = 0;
  int kind = kContainerOther;
  bool painted = false;
  std::string fontFace;
  int fontSize = 0;
  int fontStyle = 0;
};

// Windows the skin adds beside a control and that belong to no record's list, such as the
// cover windows of simulated scroll bars. Their owner index ("Hw_FuID" on hwnd) follows the
// control they serve when records are renumbered.
struct AuxiliaryWindow {
  HWND hwnd = nullptr;
  HWND served = nullptr;
  bool needsRepaint = false;
};

struct SkinWindowRecord {
  HWND hwnd = nullptr;
  bool paintedAfterShow = false;
  bool hiddenOnce = false;
  bool moving = false;
  bool sizing = false;
  bool restoredFromMinimize = false;
  bool childrenErased = false;
  bool active = false;
  int captionHeight = 0;
  bool hasHelpButton = false;
  bool hasMenuButton = false;
  bool hasMinimizeButton = false;
  bool hasMaximizeButton = false;
  bool hasCloseButton = false;
  bool showCaptionText = false;
  bool captionGloss = false;
  WNDPROC previousWndProc = nullptr;
  SkinBytes backgroundImage;
  int backgroundMode = 0;
  COLORREF backgroundAverageColor = 0;
  COLORREF clientFillColor = 0;
  int clientFillAlpha = 0;
  SkinList<CaptionButton> captionButtons{1};
  int captionButtonsX = 0;
  int captionButtonsY = 0;
  int captionButtonsWidth = 0;
  int captionButtonsHeight = 0;
  HGDIOBJ captionCacheOldBitmap = nullptr;
  HBITMAP captionCacheBitmap = nullptr;
  HGDIOBJ statusCacheOldBitmap = nullptr;
  HBITMAP statusCacheBitmap = nullptr;
  bool maximized = false;
  bool minimized = false;
  int minTrackWidth = 0;
  int minTrackHeight = 0;
  int maxTrackWidth = 0;
  int maxTrackHeight = 0;
  bool resizable = false;
  bool captionButtonsEnabled = false;
  COLORREF captionTextColor = 0;
  COLORREF captionGlowColor = 0;
  std::string captionFontName;
  int captionFontSize = 0;
  bool captionFontBold = false;
  bool captionTextGlow = false;
  int hoveredCaptionButton = 0;
  int pressedCaptionButton = 0;  // the caption button the left button went down on, until it comes up
  int hotChildKind = 0;
  HWND hotChildParent = nullptr;
  SkinTooltip captionTooltip;
  int dialogButtonBandHeight = 0;
  int statusBarHeight = 0;
  SkinRect statusBarRect;
  SkinList<StatusPane> statusPanes{1};
  SkinList<StatusPaneRect> statusPaneRects{1};
  bool statusTextInverse = false;
  bool statusTextGlow = false;
  COLORREF statusGlowTextColor = 0;
  COLORREF statusGlowColor = 0;
  std::string statusFontName;
  int statusFontSize = 0;
  SkinList<ButtonEntry> buttons{1};
  SkinList<EditEntry> edits{1};
  SkinList<ListEntry> lists{1};
  SkinList<TrackbarEntry> trackbars{1};
  SkinList<ProgressBarEntry> progressBars{1};
  SkinList<ComboBoxEntry> comboBoxes{1};
  SkinList<UpDownEntry> upDowns{1};
  SkinList<HeaderEntry> headers{1};
  SkinList<ToolbarEntry> toolbars{1};
  SkinList<StaticEntry> statics{1};
  SkinList<LabelEntry> labels{1};
  SkinList<ContainerEntry> containers{1};
  bool needsFullRepaint = false;
  // Counts the changes of what the back buffer shows under the controls (full repaints, moved
  // containers, new backgrounds): pictures kept by controls are good while it stays the same.
  unsigned pictureGeneration = 1;
  HDC backBufferDc = nullptr;
  HDC captionCacheDc = nullptr;
  HDC statusCacheDc = nullptr;
  HDC frameCopyDc = nullptr;
  int hotChildIndex = 0;
  int childUnderMouse = 0;
  int captionButtonCount = 0;
  bool childrenInstalled = false;
  bool mouseTracked = false;
  // The caption buttons' fades: stepped by a timer of the window itself, so only the window's
  // own thread touches them.
  CaptionFade fadeIn;
  CaptionFade fadeOut;
  bool fadeTimerRunning = false;
  int clientWidth = 0;
  int clientHeight = 0;
  bool hideCaptionIcon = false;
  bool hasFrameImage = false;
  NineGridImage frameImage;
  RECT dragStartRect = {};
  bool closeHot = false;
  bool dragging = false;
};

// Engine-wide options.
struct SkinOptions {
  bool controlSkinning = true;  // false: the control installers skin nothing
  int controlAlpha = 160;       // alpha of the control painters' translucent fills
  bool controlAlphaGiven = false;  // the application chose the alpha: translucent WM_CTLCOLOR* answers
  int option3 = 1;                 // trackbars get a rounded gradient panel
  int option4 = 1;                 // hot list controls get a theme-coloured frame
};

constexpr COLORREF kDefaultSkinThemeColor = 0xDDCA22;
constexpr int kDefaultControlAlpha = 160;

// Engine-wide state, written on the UI thread (start-up, skinning, background changes) and
// read by every painter. Who may touch each, since message boxes paint on reply threads:
extern SkinOptions skinOptions;  // set at start-up, before any other thread runs; read-only after
// Read without a lock by every painter, boxes' too, while the main window's background may
// change it on the UI thread.
extern std::atomic<COLORREF> skinThemeColor;
extern SkinBytes skinBackgroundImage;    // under SkinRegistryLock
extern COLORREF skinBackgroundColor;     // written under SkinRegistryLock; boxes read it under it
extern int skinBackgroundMode;           // under SkinRegistryLock
extern int skinBorderWidth;              // UI thread: skinned top-level windows only
extern HICON appIcon;                    // set at start-up; read-only after
extern bool firstSize;                   // UI thread: skinned top-level windows only
extern ULONG_PTR gdiplusToken;           // start-up and teardown, on the UI thread

// Window properties, with the names the skin has always used.
constexpr const wchar_t kPropIndex[] = L"Hw_lbID";          // registry index, or a child's index in its list
constexpr const wchar_t kPropOwner[] = L"Hw_FuID";          // a child's owner registry index
constexpr const wchar_t kPropPreviousProc[] = L"Hw_hProc";  // the procedure the skin replaced
constexpr const wchar_t kPropToolbarIndex[] = L"Kj_lbID";
constexpr const wchar_t kPropToolbarOwner[] = L"Kj_FuID";
constexpr const wchar_t kPropToolbarPreviousProc[] = L"Kj_hProc";
constexpr const wchar_t kPropTextColor[] = L"Kj_Ztys";             // COLORREF
constexpr const wchar_t kPropCtlColorBrush[] = L"Kj_dxjb";         // last WM_CTLCOLOR* brush
constexpr const wchar_t kPropCtlColorBitmap[] = L"Kj_wtjb";        // the bitmap behind it
constexpr const wchar_t kPropBackBufferFirstBitmap[] = L"Ck_Ycjdx";  // displaced from backBufferDc
constexpr const wchar_t kPropBackBufferBitmap[] = L"Ck_wtjbdx";
constexpr const wchar_t kPropCoveredControl[] = L"Mngd_zct";  // the control a cover window covers

// Property values are integers or handles held in the property's HANDLE; absent reads 0.
LONG_PTR GetSkinProp(HWND hwnd, const wchar_t* name);
bool SetSkinProp(HWND hwnd, const wchar_t* name, LONG_PTR value);
LONG_PTR RemoveSkinProp(HWND hwnd, const wchar_t* name);
template <typename Handle>
Handle GetSkinPropHandle(HWND hwnd, const wchar_t* name) {
  return reinterpret_cast<Handle>(GetSkinProp(hwnd, name));
}

// Held around every use of the registry (and of the auxiliary window list) by index or by
// iteration, and from AppendRecord until the window carries its "Hw_lbID" (a removal on
// another thread in between would renumber before the window holds its index). Recursive:
// the registry functions take it themselves. Held only to find a record or copy a few values:
// never across drawing, decoding a picture or any message sent to a window (a child's
// procedure during installation, a tab control asked for its items): the other painting
// thread waits for it on every skinned message, and a window's procedure may wait on a
// thread that is waiting for the lock.
class SkinRegistryLock {
 public:
  SkinRegistryLock();
  ~SkinRegistryLock();
  SkinRegistryLock(const SkinRegistryLock&) = delete;
  SkinRegistryLock& operator=(const SkinRegistryLock&) = delete;
};

// Number of records.
int SkinRecordCount();
// The record at a 1-based index; null outside 1..count.
SkinWindowRecord* SkinRecordAt(int index);
// The record named by a top-level window's "Hw_lbID", or by a child's "Hw_FuID"; null when
// the property is unset or out of range.
SkinWindowRecord* RecordOfWindow(HWND hwnd);
SkinWindowRecord* OwnerRecordOfChild(HWND child);
// For a skinned window's own procedure: the window's record, looked up under the lock; null
// when the record is gone (the tables were torn down). The record is the one the whole
// message uses.
SkinWindowRecord* OwnRecordForMessage(HWND hwnd);
// The record of the window itself, else of its nearest ancestor up to the root owner; null
// when none. For code entered from outside a message of that window (the application's calls).
SkinWindowRecord* OwningSkinRecord(HWND hwnd);

// The engine-wide list of auxiliary windows (use under SkinRegistryLock).
SkinList<AuxiliaryWindow>& SkinAuxiliaryWindows();

// GDI+ started once, the application icon (resource 129, else "DEFAULT_ICON") and the
// option defaults. Before any window is skinned. False when GDI+ does not start.
bool SkinStartup();
// controlSkinning as given; controlAlpha given or 160; option3 given or 1.
void SetSkinOptions(bool controlSkinning, std::optional<int> controlAlpha = std::nullopt,
                    std::optional<int> option3 = std::nullopt);

// Registry index of the window's record, 0 when it has none.
int FindSkinWindow(HWND hwnd);
// The window's own record, else that of the nearest ancestor up to the root owner; 0 when none.
int FindOwningSkinWindow(HWND hwnd);
// Appends a deep copy of the record; returns its index (the new count).
int AppendRecord(const SkinWindowRecord& record);
// Registers a window not yet skinned: appends a copy of its record and marks the window with
// the record's index, both under the registry lock (a removal on another thread in between
// would renumber the records before the window could be found by its property). The added
// record, or null when the window has one already.
SkinWindowRecord* AddSkinWindow(HWND hwnd, const SkinWindowRecord& record);
// On WM_NCDESTROY: frees the window's drawing surfaces, gives it its previous procedure back,
// removes its record and renumbers the windows of every later record.
void UnregisterSkinWindow(HWND hwnd);
// Rewrites "Hw_lbID" of every registered window and "Hw_FuID"/"Kj_FuID" of their children
// and auxiliary windows to the records' current indices.
void RenumberSkinWindows();

// At program end: frees every record, the auxiliary window list, the registered memory DCs
// and the decoded pictures, then stops GDI+ if SkinStartup started it. Makes no window calls.
void SkinTeardown();

}  // namespace zelvor
