// The gallery's combo-box section: a simple combo box (its list below its edit) beside two
// rows, drop-down lists and drop-down combo boxes, one per state, each showing the name of
// its state as its text, and a drop-down list shown dropped.
#include <windows.h>

#include <initializer_list>

#include "common/gbk_text.h"
#include "gallery_window.h"
#include "skin/skin_combo_boxes.h"
#include "skin/skin_registry.h"

namespace zelvor {
namespace {

constexpr int kRowHeight = 28;
constexpr int kCellWidth = 118;
constexpr int kCellGap = 6;
constexpr int kSectionHeight = 2 * kRowHeight;
// The drop-down kinds are as high as their text; the height asked for is that of the list
// they drop.
constexpr int kDroppedHeight = 120;
// The dropped list stays inside the window, below the section.
constexpr int kOpenDroppedHeight = 80;
constexpr DWORD kDropDownList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

// A combo box in the cell of the given row and column, its first item selected.
HWND AddComboBox(GalleryWindow& gallery, const RECT& area, int row, int column, DWORD style, int height,
                 std::initializer_list<const char*> items) {
  const int left = area.left + column * (kCellWidth + kCellGap);
  const int top = area.top + row * kRowHeight;
  HWND combo = gallery.AddControl(L"ComboBox", "", style, {left, top, left + kCellWidth, top + height});
  for (const char* item : items)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromGbk(item).c_str()));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  return combo;
}

}  // namespace

GalleryCombos AddComboSection(GalleryWindow& gallery) {
  const RECT area = gallery.AddSection("组合框", kSectionHeight);
  GalleryCombos c;
  c.simple =
      AddComboBox(gallery, area, 0, 0, CBS_SIMPLE | WS_TABSTOP, kSectionHeight - 4, {"简单", "第二项", "第三项"});
  const auto list = [&](int column, const char* state, DWORD extra = 0) {
    return AddComboBox(gallery, area, 0, column, kDropDownList | extra, kDroppedHeight,
                       {state, "第二项", "第三项"});
  };
  c.list = list(1, "下拉列表");
  c.listHot = list(2, "热点");
  c.listFocused = list(3, "焦点");
  c.listDisabled = list(4, "禁用", WS_DISABLED);
  c.listOpaque = list(5, "不透明");
  const auto dropDown = [&](int column, const char* state, DWORD extra = 0) {
    return AddComboBox(gallery, area, 1, column, kDropDown | extra, kDroppedHeight, {state, "第二项"});
  };
  c.dropDown = dropDown(1, "可编辑");
  c.dropDownHot = dropDown(2, "热点");
  c.dropDownFocused = dropDown(3, "焦点");
  c.dropDownDisabled = dropDown(4, "禁用", WS_DISABLED);
  c.listOpen = AddComboBox(gallery, area, 1, 5, kDropDownList, kOpenDroppedHeight, {"展开", "第二项", "第三项"});
  return c;
}

void PoseComboStates(const GalleryCombos& c) {
  // One focus and one pointer: the hot and focused looks are painted as they would have them.
  for (HWND hot : {c.listHot, c.dropDownHot}) PaintComboBox(hot, true);
  for (HWND focused : {c.listFocused, c.dropDownFocused})
    PaintComboBox(focused, false, true);
  // The opaque look belongs to windows whose application chose no alpha; shown here on one
  // drop-down list, painted once as such a window would paint it.
  const SkinOptions translucent = skinOptions;
  skinOptions.controlAlphaGiven = false;
  PaintComboBox(c.listOpaque, false);
  skinOptions = translucent;
  SendMessageW(c.listOpen, CB_SHOWDROPDOWN, TRUE, 0);
}

}  // namespace zelvor
