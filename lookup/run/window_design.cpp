// The main window's design, written once for both windows: its controls with their groups,
// positions, sizes, texts, font roles and descriptions, in tab order.

#include "lookup/run/window_design.h"

#include "lookup/platform/file_names.h"

namespace ostrivel::lookup {

namespace {

// Holds the window's layout as one constant table, which the lookups below read without copying.
// Groups and labels refer to other controls by name, so renaming a control means changing the
// entries that point to it as well. Positions add up: DataBrowseButton at 402, 31 in BrowseGroup
// at 2, 2 stands at 404, 33 in the window. ApplicationTitle does not use the table; it works from
// the program's path.
constexpr ControlDesign kControls[] = {
    {"BrowseGroup", ControlKind::GroupBox, "", 2, 2, 487, 135, u"Browse", FontRole::Window},
    {"Label1",
     ControlKind::Label,
     "BrowseGroup",
     6,
     13,
     69,
     18,
     u"Lender File",
     FontRole::Label,
     {},
     "DataPathEdit"},
    {"DataPathEdit", ControlKind::EditBox, "BrowseGroup", 6, 33, 390, 21, u"", FontRole::Window},
    {"DataBrowseButton", ControlKind::Button, "BrowseGroup", 402, 31, 75, 25, u"Browse",
     FontRole::Window, u"Browse for the lender file"},
    {"Label2",
     ControlKind::Label,
     "BrowseGroup",
     6,
     60,
     71,
     18,
     u"Lookup File",
     FontRole::Label,
     {},
     "ListPathEdit"},
    {"ListPathEdit", ControlKind::EditBox, "BrowseGroup", 6, 88, 390, 21, u"", FontRole::Window},
    {"ListBrowseButton", ControlKind::Button, "BrowseGroup", 400, 86, 75, 25, u"Browse",
     FontRole::Window, u"Browse for the lookup file"},
    {"ListGroup", ControlKind::GroupBox, "", 2, 139, 487, 383, u"List", FontRole::Window},
    {"LookupListMemo", ControlKind::ListBox, "ListGroup", 6, 22, 471, 355, u"", FontRole::Window},
    {"Process", ControlKind::Button, "", 204, 528, 75, 25, u"Process", FontRole::Window},
    {"StatusLabel", ControlKind::StatusLabel, "", 294, 528, 190, 25, u"", FontRole::Status},
};

}  // namespace

std::span<const ControlDesign> WindowControls() { return kControls; }

// The name must match exactly, case included. The pointer leads into the constant table, so it
// stays valid and the caller must not free it.
const ControlDesign* FindControl(std::string_view name) {
  for (const ControlDesign& control : kControls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::EditBox || kind == ControlKind::Button ||
         kind == ControlKind::ListBox;
}

int FontPixelSize(FontRole font) {
  switch (font) {
    case FontRole::Label:
      return 15;
    case FontRole::Status:
      return 13;
    case FontRole::Window:
      break;
  }
  // The Window role breaks out of the switch to arrive here, as does a value outside the
  // enumeration.
  return 11;
}

std::u16string ApplicationTitle(std::u16string_view programFilePath,
                                std::u16string (*toLower)(std::u16string_view)) {
  std::u16string_view name = programFilePath.substr(FileNameStart(programFilePath));
  // Without a dot, find gives npos and substr keeps the whole name; "oSTRIVEL.Main.EXE" becomes
  // "oSTRIVEL".
  name = name.substr(0, name.find(u'.'));
  // A name that starts with a dot is empty by now, and front() and substr(1) need at least one
  // character.
  if (name.empty()) return {};
  // The first character keeps its case: "oSTRIVEL" gives "ostrivel", and "OSTRIVEL" gives
  // "Ostrivel".
  return name.front() + toLower(name.substr(1));
}

}  // namespace ostrivel::lookup
