// The Windows window as a screen reader reads it: each control's name, the Browse buttons'
// descriptions, and the status label's announced texts.

#include <windows.h>
// The accessibility declarations need those of windows.h first.
#include <oleacc.h>

#include "form_fixture.h"

namespace ostrivel::windows {
namespace {

// The text of one of a control's properties as the system's accessibility interface gives it to
// a screen reader, or "(unreadable)".
std::wstring Read(HWND control,
                  HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, BSTR*)) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return L"(unreadable)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT read = (accessible->*property)(self, &text);
  accessible->Release();
  if (FAILED(read)) return L"(unreadable)";
  std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return result;
}

std::wstring NameOf(HWND control) { return Read(control, &IAccessible::get_accName); }

std::wstring DescriptionOf(HWND control) { return Read(control, &IAccessible::get_accDescription); }

struct Reading {
  const char* control;
  HWND TOstrivelForm::*handle;
  const wchar_t* name;
};

void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.control; }

// The name a screen reader says of each control it reaches. An edit box has none of its own: the
// system takes it from the nearest label before the box in the window's order.
constexpr Reading kReadings[] = {
    {"DataPathEdit", &TOstrivelForm::DataPathEdit, L"Lender File"},
    {"DataBrowseButton", &TOstrivelForm::DataBrowseButton, L"Browse"},
    {"ListPathEdit", &TOstrivelForm::ListPathEdit, L"Lookup File"},
    {"ListBrowseButton", &TOstrivelForm::ListBrowseButton, L"Browse"},
    {"LookupListMemo", &TOstrivelForm::LookupListMemo, L"List"},
    {"Process", &TOstrivelForm::Process, L"Process"},
    {"StatusLabel", &TOstrivelForm::StatusLabel, L""},
};

class ControlNameTest : public FormTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(ControlNameTest, ControlIsReadByItsName) {
  EXPECT_EQ(NameOf(form.get()->*GetParam().handle), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Window, ControlNameTest, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.control); });

// Whether the system's annotation service keeps what it is given: Windows' does, Wine's is a stub
// that answers every call with E_NOTIMPL.
bool SystemKeepsAnnotations() {
  IAccPropServices* service = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&service)))) {
    return false;
  }
  HWND probe =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  const bool kept = SUCCEEDED(service->SetHwndPropStr(
      probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION, L"probe"));
  service->ClearHwndProps(probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                          &PROPID_ACC_DESCRIPTION, 1);
  DestroyWindow(probe);
  service->Release();
  return kept;
}

using ScreenReaderTest = FormTest;

TEST_F(ScreenReaderTest, BrowseButtonsAreToldApartByTheirDescriptions) {
  if (!SystemKeepsAnnotations()) {
    GTEST_SKIP() << "the system's annotation service keeps no descriptions (Wine's is a stub)";
  }
  EXPECT_EQ(DescriptionOf(form->DataBrowseButton), L"Browse for the lender file");
  EXPECT_EQ(DescriptionOf(form->ListBrowseButton), L"Browse for the lookup file");
}

// Notes each change of a control's name that the system announces, read as a screen reader reads
// it when the announcement arrives: the control's name at that moment.
class NameAnnouncements {
 public:
  explicit NameAnnouncements(HWND control) : control_(control) {
    current_ = this;
    hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                            &NameAnnouncements::Note, GetCurrentProcessId(), GetCurrentThreadId(),
                            WINEVENT_OUTOFCONTEXT);
  }
  ~NameAnnouncements() {
    UnhookWinEvent(hook_);
    current_ = nullptr;
  }
  NameAnnouncements(const NameAnnouncements&) = delete;
  NameAnnouncements& operator=(const NameAnnouncements&) = delete;

  std::vector<std::wstring> names;

 private:
  static void CALLBACK Note(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG child, DWORD,
                            DWORD) {
    if (current_ && control == current_->control_ && object == OBJID_CLIENT &&
        child == CHILDID_SELF) {
      current_->names.push_back(NameOf(control));
    }
  }

  static inline NameAnnouncements* current_ = nullptr;
  HWND control_;
  HWINEVENTHOOK hook_ = nullptr;
};

TEST_F(ScreenReaderTest, StatusLabelAnnouncesEachTextItIsGiven) {
  NameAnnouncements announced(form->StatusLabel);
  form->SetStatus(u"Loading List...");
  Pump();
  form->SetStatus(u"Done");
  Pump();
  EXPECT_EQ(announced.names, (std::vector<std::wstring>{L"Loading List...", L"Done"}));
}

}  // namespace
}  // namespace ostrivel::windows
