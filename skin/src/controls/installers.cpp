// The child installers in the order every skinned window and container runs them. The
// control families come one by one; until a family's skin exists its installer leaves the
// controls with the system's look, so the call sites stay as they are when it arrives.
#include "skin/skin_controls.h"

namespace zelvor {


namespace {

// The families every skinned window shares, in their fixed order.
void InstallControlFamilies(SkinWindowRecord& owner, HWND parent) {
  SkinPushButtons(owner, parent);
  SkinCheckButtons(owner, parent);
  SkinEditsAndComboBoxes(owner, parent);
  SkinTrackbars(owner, parent);
  SkinProgressBars(owner, parent);
  SkinListControls(owner, parent);
  SkinUpDowns(owner, parent);
  SkinHeaders(owner, parent);
}

// Statics of a dialog are widened by this much for their glow.
constexpr int kDialogStaticExtraWidth = 8;

}  // namespace

void InstallChildSkins(SkinWindowRecord& owner, HWND parent) {
  InstallControlFamilies(owner, parent);
  SkinToolbars(0, parent);
}

void InstallDialogChildSkins(SkinWindowRecord& owner, HWND parent) {
  InstallControlFamilies(owner, parent);
  SkinStatics(owner, parent, kDialogStaticExtraWidth, 0);
  SkinToolbars(0, parent);
}

}  // namespace zelvor
