// The window layer's own controls: labels, transparent labels, picture boxes and separator
// lines. They are plain child windows with a text (or an icon) and a paint routine; the skin
// engine replaces their painting later, so they keep no state beyond what it needs to find.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace zelvor {

extern const wchar_t kLabelClass[];
extern const wchar_t kTransparentLabelClass[];
extern const wchar_t kPictureBoxClass[];
extern const wchar_t kSeparatorLineClass[];

// Registers the four window classes; false when one cannot be registered.
bool RegisterOwnControlClasses(HINSTANCE instance);

// A label's text as it is drawn: its lines (a transparent label wraps its paragraphs at the
// width, between ideographs or at spaces), one line's height apart, and the height they take.
struct LabelTextLayout {
  std::vector<std::wstring> lines;
  int lineHeight = 0;
  int height = 0;
};

// Lays the text out with the font selected into dc; `wrap` breaks lines at `width` pixels.
LabelTextLayout LayOutLabelText(HDC dc, const std::wstring& text, int width, bool wrap);

// A picture box shows the icon given by STM_SETICON (the caller keeps owning it) over what
// its parent painted.

}  // namespace zelvor
