// The list tests' fixture: the edit tests' shown skinned popup over the even grey background
// (translucent controls, alpha 100), with the common controls registered and list controls
// of the sizes the tests need added before the window is skinned.
#pragma once

#include <windows.h>

#include "edit_test_support.h"
#include "skin/skin_registry.h"

namespace zelvor {

class ListWindowTest : public EditWindowTest {
 protected:
  void SetUp() override;

  // A bordered report view with two columns and `rows` rows of short texts.
  HWND AddReport(RECT place, int rows, DWORD style = 0);
  // A bordered list box with a vertical bar and `rows` rows.
  HWND AddListBox(RECT place, int rows);
  const ListEntry& ListEntryOf(HWND list) const;
};

}  // namespace zelvor
