// Skinned combo boxes: taken into the owner's combo-box list (the edit of a drop-down combo
// box into its edit list), and kept painted by ComboWndProc as the pointer comes and goes,
// the focus arrives and the text changes.
#include <string>

#include "common/boundary.h"
#include "controls/child_entry.h"
#include "controls/child_install.h"
#include "controls/painted_control_proc.h"
#include "core/control_notices.h"
#include "skin/skin_combo_boxes.h"
#include "skin/skin_edits.h"

namespace zelvor {
namespace {

using RegisteredCombo = RegisteredChild<ComboBoxEntry>;

bool HasEditChild(HWND comboBox) { return FindWindowExW(comboBox, nullptr, L"Edit", nullptr) != nullptr; }

// A drop-down list shows its selection as its window text from the start, whatever text it
// was created with.
void ShowSelectionAsText(HWND comboBox) {
  const LRESULT selected = SendMessageW(comboBox, CB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  const LRESULT length = SendMessageW(comboBox, CB_GETLBTEXTLEN, selected, 0);
  if (length < 0) return;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(comboBox, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
  SendMessageW(comboBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void OnMouseMove(HWND comboBox, const RegisteredCombo& c) {
  TrackMouseLeave(comboBox);
  c.owner->childUnderMouse = c.index;
  // Unlike the other families, coming back from another family's control repaints the combo
  // box hot even when it was the last one hot.
  if ((c.index > 0 && c.index != c.owner->hotChildIndex) || c.owner->hotChildKind != kHotComboBox)
    PaintComboBox(c.hwnd, true);
  c.owner->hotChildIndex = c.index;
  c.owner->hotChildKind = kHotComboBox;
}

void OnMouseLeave(const RegisteredCombo& c) {
  PaintComboBox(c.hwnd, false);
  c.owner->hotChildIndex = 0;
}

// The focused frame shows at once; losing the focus waits for the next paint.
void OnFocus(const RegisteredCombo& c, bool focused) {
  c.entry->focused = focused;
  if (focused) PaintComboBox(c.hwnd, false, true);
}

}  // namespace

static LRESULT HandleComboMessage(HWND comboBox, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto c = FindRegisteredChild(comboBox, &SkinWindowRecord::comboBoxes);
  if (c.entry == nullptr) return PassToPreviousProc(comboBox, msg, wParam, lParam);
  const auto paint = [&] { PaintComboBox(c.hwnd, false); };
  switch (msg) {
    case WM_MOUSEMOVE: OnMouseMove(comboBox, c); break;
    case WM_MOUSELEAVE: OnMouseLeave(c); break;
    case WM_SETFOCUS: OnFocus(c, true); break;
    case WM_KILLFOCUS: OnFocus(c, false); break;
    case WM_SETTEXT:
      if (HasEditChild(comboBox)) InvalidateRect(comboBox, nullptr, TRUE);
      break;
    case WM_CTLCOLOREDIT:
      if (skinOptions.controlAlphaGiven)
        return AnswerTranslucentControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      break;
    // The edit's typing and scrolling repaint it, so that its veil is laid afresh under the
    // new text.
    case WM_COMMAND:
      if (c.owner) FollowControlCommand(*c.owner, wParam, reinterpret_cast<HWND>(lParam));
      break;
    case WM_NCPAINT:
      paint();
      return DefWindowProcA(comboBox, WM_NCPAINT, static_cast<WPARAM>(-1), lParam);
    default: {
      const auto answered = OnWholeWindowMessage(comboBox, msg, wParam, lParam, paint);
      if (answered) return *answered;
    }
  }
  return PassToPreviousProc(comboBox, msg, wParam, lParam);
}

LRESULT CALLBACK ComboWndProc(HWND comboBox, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Guarded([&] { return HandleComboMessage(comboBox, msg, wParam, lParam); }, LRESULT{0});
}

void SkinComboBoxes(SkinWindowRecord& owner, HWND parent) {
  if (!skinOptions.controlSkinning) return;
  ForEachChildOfClass(parent, L"ComboBox", [&](HWND comboBox) {
    // A second skinning of the same parent would put the skin's procedure in front of itself.
    if (IsInstalled(owner, &SkinWindowRecord::comboBoxes, comboBox)) return;
    ShowSelectionAsText(comboBox);
    if (InstallChildControl(owner, &SkinWindowRecord::comboBoxes, comboBox, ComboWndProc))
      SkinComboBoxEdit(owner, comboBox);
  });
}

}  // namespace zelvor
