// Real windows registered in the skin's registry the way the skinning code registers them,
// without any painting: a top-level record with child controls carrying "Hw_FuID". Linking
// this file also starts the skin (SkinStartup) for the whole test run and tears it down at
// its end.
#pragma once

#include <windows.h>

#include <vector>

#include "skin/skin_registry.h"

namespace zelvor {

struct TestSkinWindow {
  HWND hwnd = nullptr;
  std::vector<HWND> buttons;  // registered in the record's buttons list
  HWND label = nullptr;       // registered in its labels list
};

// A borderless popup (window origin = client origin) of the given client size, with
// buttonCount "BUTTON" children and one label, registered in the skin's registry. Its window
// procedure unregisters it on WM_NCDESTROY, as the skinned window procedure does.
TestSkinWindow CreateTestSkinWindow(int width = 200, int height = 120, int buttonCount = 2);
// A child control of parent at the given place, not registered.
HWND CreateTestChild(HWND parent, const wchar_t* className, int x, int y, int width, int height);

}  // namespace zelvor
