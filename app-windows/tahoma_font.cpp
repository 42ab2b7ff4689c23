// Tahoma, which the window is laid out for, at the screen's resolution.

#include "app-windows/tahoma_font.h"

#include <stdexcept>

namespace ostrivel::windows {

TahomaFont::TahomaFont(int pixels, int dpi)
    : font_(CreateFontW(-MulDiv(pixels, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, L"Tahoma")) {
  if (!font_) throw std::runtime_error("The window's font cannot be made");
}

TahomaFont::~TahomaFont() { DeleteObject(font_); }

}  // namespace ostrivel::windows
