// The descriptions screen readers read after a control's name, such as what a Browse button
// browses for, kept by the system's annotation service.

#pragma once

#include <windows.h>

#include <vector>

struct IAccPropServices;

namespace ostrivel::windows {

// Descriptions that screen readers read after a control's name ("Browse", then what it browses
// for), kept by the system's annotation service. A system without that service, such as Wine,
// whose service keeps nothing, reads the controls without them; the window works the same, so
// that is no failure to report.
class ControlDescriptions {
 public:
  ControlDescriptions();
  ~ControlDescriptions();
  ControlDescriptions(const ControlDescriptions&) = delete;
  ControlDescriptions& operator=(const ControlDescriptions&) = delete;

  void Describe(HWND control, const wchar_t* description);

  // Takes the descriptions off the controls, which must still exist: the service keeps them
  // apart from the controls, until they are taken off.
  void Clear();

 private:
  bool comStarted_ = false;
  IAccPropServices* service_ = nullptr;
  std::vector<HWND> described_;
};

}  // namespace ostrivel::windows
