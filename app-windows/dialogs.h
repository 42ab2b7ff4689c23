// The window's open dialogs, message boxes and recent documents, asked for through one interface
// so that tests can answer in the user's place.

#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace ostrivel::windows {

// A file type offered by an open dialog: "TXT Files (*.txt)" showing "*.txt".
struct FileType {
  std::wstring name;
  std::wstring pattern;
};

// A confirmed choice in an open dialog: the file, and the index of the file type in force.
struct FileChoice {
  std::wstring fileName;
  int type = 0;
};

enum class BoxIcon { None, Warning, Error };

// The window's modal dialogs and boxes. The window asks only through this, so that tests can
// answer in the user's place.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Offers `types` with the one at index `type` selected and `fileName` filled in. Gives the
  // choice, which need not name an existing file, or nothing after Cancel.
  virtual std::optional<FileChoice> AskOpenFile(HWND owner, const std::vector<FileType>& types,
                                                int type, const std::wstring& fileName) = 0;

  // A modal box with an OK button; returns when the user has closed it.
  virtual void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption,
                           BoxIcon icon) = 0;

  // Adds the file to the system's list of recently used documents.
  virtual void AddToRecentDocuments(const std::wstring& fileName) = 0;
};

// The system's own open dialog, message box and recent documents.
class SystemDialogs final : public Dialogs {
 public:
  std::optional<FileChoice> AskOpenFile(HWND owner, const std::vector<FileType>& types, int type,
                                        const std::wstring& fileName) override;
  void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption,
                   BoxIcon icon) override;
  void AddToRecentDocuments(const std::wstring& fileName) override;
};

}  // namespace ostrivel::windows
