// Tahoma, which the window is laid out for, at the screen's resolution.

#pragma once

#include <windows.h>

namespace ostrivel::windows {

// Tahoma with a character height of `pixels` at 96 dots per inch, scaled to `dpi`. Where Tahoma is
// not installed, the system's font mapper gives its nearest match. Owned here: controls that show
// it never delete it.
class TahomaFont {
 public:
  TahomaFont(int pixels, int dpi);
  ~TahomaFont();
  TahomaFont(const TahomaFont&) = delete;
  TahomaFont& operator=(const TahomaFont&) = delete;

  HFONT Handle() const { return font_; }

 private:
  HFONT font_;
};

}  // namespace ostrivel::windows
