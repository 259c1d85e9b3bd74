// The window layer's own controls: labels, transparent labels, picture boxes and separator
// lines. They are plain child windows with a text (or an icon) and a paint routine; the skin
// engine replaces their painting later, so they keep no state beyond what it needs to find.
#pragma once
#include <windows.h>

namespace zelvor {

extern const wchar_t kLabelClass[];
extern const wchar_t kTransparentLabelClass[];
extern const wchar_t kPictureBoxClass[];
extern const wchar_t kSeparatorLineClass[];

// Registers the four window classes; false when one cannot be registered.
bool RegisterOwnControlClasses(HINSTANCE instance);

// A picture box shows the icon given by STM_SETICON (the caller keeps owning it).

}  // namespace zelvor
