// The descriptions screen readers read after a control's name, such as what a Browse button
// browses for, kept by the system's annotation service.

#include "app-windows/control_descriptions.h"

// The annotation service's identifiers are defined here, once for the program.
#include <initguid.h>
// The accessibility declarations need those of windows.h first.
#include <oleacc.h>

namespace ostrivel::windows {

ControlDescriptions::ControlDescriptions() {
  // On a thread whose COM runs another way already, the service is reached all the same.
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(started);
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&service_)))) {
    service_ = nullptr;
  }
}

ControlDescriptions::~ControlDescriptions() {
  if (service_) service_->Release();
  if (comStarted_) CoUninitialize();
}

void ControlDescriptions::Describe(HWND control, const wchar_t* description) {
  if (!service_) return;
  if (SUCCEEDED(service_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                         PROPID_ACC_DESCRIPTION, description))) {
    described_.push_back(control);
  }
}

void ControlDescriptions::Clear() {
  for (HWND control : described_) {
    service_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             &PROPID_ACC_DESCRIPTION, 1);
  }
  described_.clear();
}

}  // namespace ostrivel::windows
