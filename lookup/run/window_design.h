// The main window's design, written once for both windows: its controls with their groups,
// positions, sizes, texts, font roles and descriptions, in tab order, and the window's client size
// and title. Each window makes its own kind of control for each kind here.

#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

enum class ControlKind { GroupBox, Label, EditBox, Button, ListBox, StatusLabel };

// The fonts of the design, all Tahoma, differ only in their size.
enum class FontRole { Window, Label, Status };

// One control of the window's design, at 96 dots per inch. A control in a group box is placed from
// the group box's top-left corner; the others from the client area's.
struct ControlDesign {
  // The control's name in the design, by which the windows and their tests know it.
  std::string_view name;
  ControlKind kind;
  // The name of the group box it is in; empty for a control placed in the window itself.
  std::string_view group;
  int x, y, width, height;
  std::u16string_view text;
  FontRole font;
  // What a screen reader reads after the control's name; empty for none.
  std::u16string_view description = {};
  // For a label: the box it names for a screen reader.
  std::string_view names = {};
};

inline constexpr int kClientWidth = 492;
inline constexpr int kClientHeight = 568;
inline constexpr std::u16string_view kWindowTitle = u"Ostrivel";

// The controls in tab order: the ones that take the focus (edit boxes, buttons and the list box)
// take it in this order, and each group box comes before its controls and each label just before
// the box it names, as a window that orders its controls by their creation needs.
std::span<const ControlDesign> WindowControls();

// The control named `name`; nullptr when the design has none.
const ControlDesign* FindControl(std::string_view name);

// Whether a control of this kind takes the focus, and with it a place in the tab order.
bool TakesFocus(ControlKind kind);

// The font's size, in pixels at 96 dots per inch.
int FontPixelSize(FontRole font);

// The application title, the caption of the error report: the program file's name without its
// folder, cut before its first ".", with every character after the first changed to lower case by
// `toLower`, the toolkit's own rule for it.
std::u16string ApplicationTitle(std::u16string_view programFilePath,
                                std::u16string (*toLower)(std::u16string_view));

}  // namespace ostrivel::lookup
