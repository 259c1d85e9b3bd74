// The gallery's header section: three report lists, two to a row, each showing its column
// header in one state (normal, a column hot, a column pressed), with columns aligned left
// with an icon, centred and right, and the last cell stretched to the list's edge.
#include <windows.h>
#include <commctrl.h>

#include "gallery_window.h"
#include "skin/skin_controls.h"
#include "skin/skin_registry.h"

namespace zelvor {
namespace {

constexpr int kListHeight = 60;
// Two lists side by side fill the gallery's right-hand column.
constexpr int kListWidth = 224;
constexpr int kListGap = 6;
constexpr int kListsInRow = 2;
constexpr int kSectionHeight = 2 * kListHeight + kListGap;
constexpr int kIconSize = 16;

void AddColumn(HWND list, int i, const wchar_t* text, int width, int format, int image = -1) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | (image >= 0 ? LVCF_IMAGE : 0);
  column.fmt = format | (image >= 0 ? LVCFMT_IMAGE : 0);
  column.pszText = const_cast<wchar_t*>(text);
  column.cx = width;
  column.iImage = image;
  SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
}

HWND AddList(GalleryWindow& gallery, const RECT& area, int slot) {
  const int left = area.left + slot % kListsInRow * (kListWidth + kListGap);
  const int top = area.top + slot / kListsInRow * (kListHeight + kListGap);
  HWND list =
      gallery.AddControl(WC_LISTVIEWW, "", LVS_REPORT | WS_BORDER, {left, top, left + kListWidth, top + kListHeight});
  // The list owns its small image list and frees it; its header shows it.
  HIMAGELIST images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 1, 0);
  ImageList_AddIcon(images, LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION)));
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  AddColumn(list, 0, L"网址", 90, LVCFMT_LEFT, 0);
  AddColumn(list, 1, L"次数", 60, LVCFMT_CENTER);
  AddColumn(list, 2, L"状态", 56, LVCFMT_RIGHT);
  return list;
}

HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// The look the pointer would leave: a column hot, or one held down.
void Pose(HWND header, int hotColumn, int pressedColumn) {
  const int owner = static_cast<int>(GetSkinProp(header, kPropOwner));
  const int index = static_cast<int>(GetSkinProp(header, kPropIndex));
  {
    SkinRegistryLock lock;
    SkinWindowRecord* record = SkinRecordAt(owner);
    HeaderEntry* entry = record ? record->headers.At(index) : nullptr;
    if (entry == nullptr || entry->hwnd != header) return;
    entry->hot = hotColumn > 0;
    entry->hotColumn = hotColumn;
    entry->pressedColumn = pressedColumn;
  }
  PaintHeader(header);
}

}  // namespace

GalleryHeaders AddHeaderSection(GalleryWindow& gallery) {
  const RECT area = gallery.AddSection("表头", kSectionHeight);
  GalleryHeaders h;
  h.normal = AddList(gallery, area, 0);
  h.hot = AddList(gallery, area, 1);
  h.pressed = AddList(gallery, area, 2);
  return h;
}

void PoseHeaderStates(const GalleryHeaders& h) {
  Pose(HeaderOf(h.hot), 2, 0);
  Pose(HeaderOf(h.pressed), 0, 1);
}

}  // namespace zelvor
