// The child installers in the order every skinned window and container runs them. The
// control families come one by one; until a family's skin exists its installer leaves the
// controls with the system's look, so the call sites stay as they are when it arrives.
#include "skin/skin_controls.h"

namespace zelvor {


namespace {

// The families every skinned window shares, in their fixed order.
void InstallControlFamilies(int ownerIndex, HWND parent) {
  SkinPushButtons(ownerIndex, parent);
  SkinCheckButtons(ownerIndex, parent);
  SkinEditsAndComboBoxes(ownerIndex, parent);
  SkinTrackbars(ownerIndex, parent);
  SkinProgressBars(ownerIndex, parent);
  SkinListControls(ownerIndex, parent);
  SkinUpDowns(ownerIndex, parent);
  SkinHeaders(ownerIndex, parent);
}

// Statics of a dialog are widened by this much for their glow.
constexpr int kDialogStaticExtraWidth = 8;

}  // namespace

void InstallChildSkins(int ownerIndex, HWND parent) {
  InstallControlFamilies(ownerIndex, parent);
  SkinToolbars(0, parent);
}

void InstallDialogChildSkins(int ownerIndex, HWND parent) {
  InstallControlFamilies(ownerIndex, parent);
  SkinStatics(ownerIndex, parent, kDialogStaticExtraWidth, 0);
  SkinToolbars(0, parent);
}

}  // namespace zelvor
