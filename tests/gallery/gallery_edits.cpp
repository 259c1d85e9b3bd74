// The gallery's edit section: a row of single-line edits, one per state and border kind, and
// a row of multi-line edits whose painted scroll bars show a thumb part way down, a lit
// arrow, and a bar the system has disabled because the text fits.
#include "gallery_window.h"
#include "skin/skin_edits.h"
#include "skin/skin_scroll_bars.h"

namespace zelvor {
namespace {

constexpr int kRowHeight = 30;
constexpr int kEditHeight = 24;
constexpr int kCellWidth = 118;
constexpr int kCellGap = 6;
constexpr int kMultiLineHeight = 70;
constexpr int kMultiLineWidth = 2 * kCellWidth + kCellGap;
constexpr int kSectionHeight = kRowHeight + kMultiLineHeight + 4;
constexpr DWORD kSingleLine = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP;
// Lines down the long text before the picture is taken, so that the thumb sits part way.
constexpr int kScrolledLines = 4;

const char kLongText[] =
    "第一行：http://www.example.com/a/very/long/address/that/runs/on\r\n第二行\r\n第三行\r\n第四行\r\n"
    "第五行\r\n第六行\r\n第七行\r\n第八行\r\n第九行\r\n第十行\r\n第十一行\r\n第十二行";

}  // namespace

GalleryEdits AddEditSection(GalleryWindow& gallery) {
  const RECT area = gallery.AddSection("编辑框", kSectionHeight);
  int left = area.left;
  const auto single = [&](const char* text, DWORD style, DWORD exStyle) {
    const RECT place = {left, area.top, left + kCellWidth, area.top + kEditHeight};
    left += kCellWidth + kCellGap;
    return gallery.AddControl(L"Edit", text, kSingleLine | style, place, exStyle);
  };
  GalleryEdits e;
  e.plain = single("普通", 0, WS_EX_CLIENTEDGE);
  e.focused = single("焦点", 0, WS_EX_CLIENTEDGE);
  e.hot = single("热点", 0, WS_EX_CLIENTEDGE);
  e.disabled = single("禁用", WS_DISABLED, WS_EX_CLIENTEDGE);
  e.readOnly = single("只读", ES_READONLY, WS_EX_CLIENTEDGE);
  e.lineBorder = single("边框线(WS_BORDER)", WS_BORDER, 0);
  left = area.left;
  const int top = area.top + kRowHeight;
  e.noBorder = gallery.AddControl(L"Edit", "无边框", kSingleLine, {left, top, left + kCellWidth, top + kEditHeight});
  left += kCellWidth + kCellGap;
  e.bothBars = gallery.AddControl(L"Edit", kLongText, kMultiLine | WS_HSCROLL | ES_AUTOHSCROLL,
                                  {left, top, left + kMultiLineWidth, top + kMultiLineHeight}, WS_EX_CLIENTEDGE);
  left += kMultiLineWidth + kCellGap;
  e.barDisabled = gallery.AddControl(L"Edit", "文字不满一页：\r\n滚动条禁用", kMultiLine,
                                     {left, top, left + kMultiLineWidth, top + kMultiLineHeight}, WS_EX_CLIENTEDGE);
  return e;
}

void PoseEditStates(const GalleryEdits& e) {
  SendMessageW(e.bothBars, EM_LINESCROLL, 0, kScrolledLines);
  // Only one control has the focus (the button section's): the focused and hot looks are
  // painted as the focus and the pointer would have them.
  PaintEditFrame(e.focused, true, false);
  PaintEditFrame(e.hot, false, true);
  PaintVScrollBar(e.bothBars, kScrollPartSecondArrow, 1);
}

}  // namespace zelvor
