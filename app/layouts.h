// The layouts of the three windows: plain data, one row per control, read by the window
// layer to build the windows and by the test driver to find controls by their names.
// Texts are GBK. Positions are relative to the parent (the client area or a group box).
#pragma once

namespace zelvor {

enum class ControlKind {
  kTimer,             // not a window: a period property and a tick event
  kGroupBox,          // "Button" with BS_GROUPBOX
  kLabel,
  kTransparentLabel,
  kPictureBox,
  kSeparatorLine,
  kButton,            // "Button"
  kEdit,              // "Edit"
  kDaysBox,           // "Edit" read-only, with a "msctls_updown32" buddy (range in the row)
  kReportList,        // "SysListView32", report view
};

struct ListColumn {
  const char* header;
  int width;
};

struct ControlLayout {
  const char* name;       // e.g. "编辑框1"
  ControlKind kind;
  const char* parent;     // a group box's name, or nullptr for the window itself
  int x, y, width, height;
  const char* text;       // initial text; nullptr for none
  unsigned long style;    // extra window styles (ES_PASSWORD, ES_MULTILINE, ...); a button
                          // with BS_DEFPUSHBUTTON is the one Enter presses
  int id;                 // control identifier, unique within its window
  int rangeLow, rangeHigh;             // days box only
  const ListColumn* columns;           // report list only
  int columnCount;
};

struct MenuItemLayout {
  const char* text;
  int id;
};

struct WindowLayout {
  const char* name;        // "MainWindow", "LoginWindow", "RegisterWindow"
  const wchar_t* className;  // the window class, unique per window
  const char* title;
  int x, y, width, height;
  bool visibleAtCreation;
  const ControlLayout* controls;
  int controlCount;
  const MenuItemLayout* popupItems;  // the list's popup menu, if any
  int popupItemCount;
};

extern const WindowLayout kMainWindowLayout;
extern const WindowLayout kLoginWindowLayout;
extern const WindowLayout kRegisterWindowLayout;

// The layout of the given window name, or nullptr.
const WindowLayout* FindWindowLayout(const char* name);
// The row of the given control name in a layout, or nullptr.
const ControlLayout* FindControlLayout(const WindowLayout& window, const char* name);

}  // namespace zelvor
