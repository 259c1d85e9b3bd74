// The gallery: one skinned top-level window, dressed as the client dresses its windows (the
// application's caption, status bar, background picture, theme colour and translucency),
// holding every skinned control family in every state, one section per family. It is the
// fixture of the control tests and the source of docs/gallery.png; it is not part of the
// client.
//
// A family adds itself with a section builder of its own (gallery_<family>.cpp): the
// builder asks for a section, creates its controls inside it and keeps their handles.
#pragma once

#include <windows.h>

#include "common/handles.h"
#include "skin/skin_registry.h"

namespace zelvor {

// The window's own place and size (client = window: the skin draws the frame): the whole
// of it on a 1280 x 800 screen, its sections in two columns.
constexpr int kGalleryLeft = 20;
constexpr int kGalleryTop = 30;
constexpr int kGalleryWidth = 1240;
constexpr int kGalleryHeight = 680;
// A client point clear of every control, below the right-hand column's sections: where the
// tests park the pointer.
constexpr POINT kGalleryEmptyPlace = {kGalleryWidth * 3 / 4, kGalleryHeight - 80};

class GalleryWindow;

// The push buttons, check boxes and radio buttons, named by the state each one shows.
struct GalleryButtons {
  HWND push = nullptr;
  HWND pushHot = nullptr;
  HWND pushPressed = nullptr;
  HWND pushFocused = nullptr;
  HWND pushDisabled = nullptr;
  HWND defaultPush = nullptr;
  HWND check = nullptr;
  HWND checkChecked = nullptr;
  HWND checkHot = nullptr;
  HWND checkHotChecked = nullptr;
  HWND checkDisabled = nullptr;
  HWND checkDisabledChecked = nullptr;
  HWND radio = nullptr;
  HWND radioChecked = nullptr;
  HWND radioHot = nullptr;
  HWND radioHotChecked = nullptr;
  HWND radioDisabled = nullptr;
  HWND radioDisabledChecked = nullptr;
  // Styles the skin leaves to the system.
  HWND threeState = nullptr;
  HWND autoThreeState = nullptr;
  HWND plainRadio = nullptr;
};

// Creates the button section. The states that need no pointer (checked, disabled) are set
// here; PoseButtonStates gives the others.
GalleryButtons AddButtonSection(GalleryWindow& gallery);
// Focus to pushFocused, pushPressed held down; the hot looks painted as the pointer would
// have them (only one push button can be hot at a time: pushHot).
void PoseButtonStates(const GalleryButtons& buttons);

// The edits, named by the state or border each one shows.
struct GalleryEdits {
  HWND plain = nullptr;
  HWND focused = nullptr;
  HWND hot = nullptr;
  HWND disabled = nullptr;
  HWND readOnly = nullptr;
  HWND lineBorder = nullptr;
  HWND noBorder = nullptr;
  HWND bothBars = nullptr;     // multi-line, text longer and wider than the box
  HWND barDisabled = nullptr;  // multi-line, text that fits: the system's bar is disabled
};

// Creates the edit section.
GalleryEdits AddEditSection(GalleryWindow& gallery);
// The long text scrolled part way; the focused and hot frames and a lit lower arrow painted
// as focus and pointer would have them.
void PoseEditStates(const GalleryEdits& edits);

// The trackbars, progress bars and up-down arrows, named by the state each one shows.
struct GalleryRanges {
  HWND trackbar = nullptr;
  HWND trackbarHot = nullptr;
  HWND trackbarAtMaximum = nullptr;
  HWND trackbarSelection = nullptr;
  HWND trackbarVertical = nullptr;
  HWND progress = nullptr;  // 40 of 0..100
  HWND progressEmptyRange = nullptr;
  HWND progressVertical = nullptr;
  HWND upDown = nullptr;
  HWND upDownHot = nullptr;      // the lower half
  HWND upDownPressed = nullptr;  // the upper half, hot and held down
  HWND upDownHorizontal = nullptr;
};

GalleryRanges AddRangeSection(GalleryWindow& gallery);
// The hot trackbar hot; the hot and pressed up-downs painted as the pointer would have them.
void PoseRangeStates(const GalleryRanges& ranges);

// Report lists whose column headers show the states their names say.
struct GalleryHeaders {
  HWND normal = nullptr;
  HWND hot = nullptr;
  HWND pressed = nullptr;
};

GalleryHeaders AddHeaderSection(GalleryWindow& gallery);
// The hot and pressed columns painted as the pointer would leave them.
void PoseHeaderStates(const GalleryHeaders& headers);

// The combo boxes: a simple one, drop-down lists and drop-down combo boxes (with an edit),
// named by the kind and state each one shows.
struct GalleryCombos {
  HWND simple = nullptr;
  HWND list = nullptr;
  HWND listHot = nullptr;
  HWND listFocused = nullptr;
  HWND listDisabled = nullptr;
  HWND listOpaque = nullptr;  // painted as without a chosen alpha
  HWND dropDown = nullptr;
  HWND dropDownHot = nullptr;
  HWND dropDownFocused = nullptr;
  HWND dropDownDisabled = nullptr;
  HWND listOpen = nullptr;  // dropped by PoseComboStates: its list shows over the window
};

GalleryCombos AddComboSection(GalleryWindow& gallery);
// The hot, focused and opaque looks painted as pointer, focus and options would have them;
// listOpen dropped.
void PoseComboStates(const GalleryCombos& combos);

// The list controls, named by the state each one shows.
struct GalleryLists {
  HWND listBox = nullptr;      // hot
  HWND report = nullptr;       // report view of many rows, scrolled part way, one selected
  HWND tree = nullptr;         // focused
  HWND simpleCombo = nullptr;  // its list is skinned
  HWND ipAddress = nullptr;
  HWND datePicker = nullptr;
  HWND sortedReport = nullptr;  // left to the system
};

GalleryLists AddListSection(GalleryWindow& gallery);
// The report scrolled part way with a row selected; the hot and focused frames painted as
// the pointer and the focus would have them.
void PoseListStates(const GalleryLists& lists);

class GalleryWindow {
 public:
  // GDI+ and the skin started, the window class registered; once per process.
  static bool Start();

  // Builds every section, skins the window and shows it.
  GalleryWindow();
  ~GalleryWindow();
  GalleryWindow(const GalleryWindow&) = delete;
  GalleryWindow& operator=(const GalleryWindow&) = delete;

  HWND hwnd() const { return window_.Get(); }
  const GalleryButtons& buttons() const { return buttons_; }
  const GalleryEdits& edits() const { return edits_; }
  const GalleryRanges& ranges() const { return ranges_; }
  const GalleryHeaders& headers() const { return headers_; }
  const GalleryCombos& combos() const { return combos_; }
  const GalleryLists& lists() const { return lists_; }

  // A new section below the last one of the current column, headed by its title (GBK);
  // returns the client rectangle left for its controls, as wide as the column.
  RECT AddSection(const char* title, int height);
  // A child of the window in the gallery's font; text is GBK.
  HWND AddControl(const wchar_t* className, const char* text, DWORD style, const RECT& place, DWORD exStyle = 0);

  // Every control's state as its name says (see the families' Pose functions).
  void PoseStates();

 private:
  // The font outlives the window, whose controls draw with it until they are gone.
  UniqueFont font_;
  UniqueWindow window_;
  // The column the next section goes to, and where each column's next section starts.
  int column_ = 0;
  int nextSectionTop_[2];
  GalleryButtons buttons_;
  GalleryEdits edits_;
  GalleryRanges ranges_;
  GalleryHeaders headers_;
  GalleryCombos combos_;
  GalleryLists lists_;
};

}  // namespace zelvor
