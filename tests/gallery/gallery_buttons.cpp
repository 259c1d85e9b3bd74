// The gallery's button section: a row of push buttons, one of check boxes, one of radio
// buttons, each control in the state its caption names, and a row of the button styles the
// skin leaves to the system (group boxes are containers: their own section shows them).
#include "gallery_window.h"
#include "skin/skin_buttons.h"

namespace zelvor {
namespace {

constexpr int kRowHeight = 30;
constexpr int kButtonHeight = 24;
constexpr int kCellWidth = 118;
constexpr int kCellGap = 6;
constexpr int kRows = 4;

class Rows {
 public:
  Rows(GalleryWindow& gallery, const RECT& area) : gallery_(gallery), area_(area) {}
  // The next cell of row `row`, left to right.
  HWND Add(int row, const char* text, DWORD style) {
    const int left = area_.left + next_[row];
    const int top = area_.top + row * kRowHeight;
    next_[row] += kCellWidth + kCellGap;
    return gallery_.AddControl(L"Button", text, style | WS_TABSTOP, {left, top, left + kCellWidth, top + kButtonHeight});
  }

 private:
  GalleryWindow& gallery_;
  RECT area_;
  int next_[kRows] = {};
};

void Check(HWND button) { SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0); }

}  // namespace

GalleryButtons AddButtonSection(GalleryWindow& gallery) {
  Rows rows(gallery, gallery.AddSection("按钮", kRows * kRowHeight));
  GalleryButtons b;
  b.push = rows.Add(0, "普通", BS_PUSHBUTTON);
  b.pushHot = rows.Add(0, "热点", BS_PUSHBUTTON);
  b.pushPressed = rows.Add(0, "按下", BS_PUSHBUTTON);
  b.pushFocused = rows.Add(0, "焦点", BS_PUSHBUTTON);
  b.pushDisabled = rows.Add(0, "禁用", BS_PUSHBUTTON | WS_DISABLED);
  b.defaultPush = rows.Add(0, "默认按钮", BS_DEFPUSHBUTTON);
  // Each radio button its own group, so that checking one leaves the others as they are.
  const struct {
    DWORD style;
    HWND* plain;
    HWND* checked;
    HWND* hot;
    HWND* hotChecked;
    HWND* disabled;
    HWND* disabledChecked;
    int row;
  } marks[] = {
      {BS_AUTOCHECKBOX, &b.check, &b.checkChecked, &b.checkHot, &b.checkHotChecked, &b.checkDisabled,
       &b.checkDisabledChecked, 1},
      {BS_AUTORADIOBUTTON | WS_GROUP, &b.radio, &b.radioChecked, &b.radioHot, &b.radioHotChecked, &b.radioDisabled,
       &b.radioDisabledChecked, 2},
  };
  for (const auto& m : marks) {
    *m.plain = rows.Add(m.row, m.row == 1 ? "复选框" : "单选框", m.style);
    *m.checked = rows.Add(m.row, "选中", m.style);
    *m.hot = rows.Add(m.row, "热点", m.style);
    *m.hotChecked = rows.Add(m.row, "热点选中", m.style);
    *m.disabled = rows.Add(m.row, "禁用", m.style | WS_DISABLED);
    *m.disabledChecked = rows.Add(m.row, "禁用选中", m.style | WS_DISABLED);
    for (HWND checked : {*m.checked, *m.hotChecked, *m.disabledChecked}) Check(checked);
  }
  b.threeState = rows.Add(3, "三态(系统)", BS_3STATE);
  b.autoThreeState = rows.Add(3, "自动三态(系统)", BS_AUTO3STATE);
  b.plainRadio = rows.Add(3, "单选(系统)", BS_RADIOBUTTON | WS_GROUP);
  SendMessageW(b.threeState, BM_SETCHECK, BST_INDETERMINATE, 0);
  return b;
}

void PoseButtonStates(const GalleryButtons& b) {
  SetFocus(b.pushFocused);
  SendMessageW(b.pushPressed, BM_SETSTATE, TRUE, 0);
  // The window repaints its controls when it becomes active: that first, the hot looks over it.
  RedrawWindow(GetParent(b.push), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PaintCheckBox(b.checkHot, ODS_HOTLIGHT);
  PaintCheckBox(b.checkHotChecked, ODS_HOTLIGHT);
  PaintRadioButton(b.radioHot, ODS_HOTLIGHT);
  PaintRadioButton(b.radioHotChecked, ODS_HOTLIGHT);
  RepaintButton(b.pushHot, 0, true);
}

}  // namespace zelvor
