// The Windows window's dialogs, boxes and recent documents answered in the user's place, with
// what each showed recorded.

#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app-windows/dialogs.h"

namespace ostrivel::windows {

// Answers the window's dialogs and boxes in the user's place and records what each showed. Open
// dialogs take the answers in the order given; an answer without a file name, or none left, is
// Cancel. Message boxes are closed with OK at once.
class AnsweringDialogs final : public Dialogs {
 public:
  struct Request {
    std::vector<FileType> types;
    int type;
    std::wstring fileName;
  };
  struct Box {
    std::wstring caption;
    std::wstring text;
    BoxIcon icon;
  };

  std::optional<FileChoice> AskOpenFile(HWND, const std::vector<FileType>& types, int type,
                                        const std::wstring& fileName) override {
    requests.push_back({types, type, fileName});
    if (whileAsked) whileAsked();
    if (answers.empty()) return std::nullopt;
    const FileChoice answer = answers.front();
    answers.pop_front();
    if (answer.fileName.empty()) return std::nullopt;
    return answer;
  }

  void ShowMessage(HWND, const std::wstring& text, const std::wstring& caption,
                   BoxIcon icon) override {
    boxes.push_back({caption, text, icon});
    if (whileShown) whileShown();
  }

  void AddToRecentDocuments(const std::wstring& fileName) override {
    recentDocuments.push_back(fileName);
  }

  std::deque<FileChoice> answers;
  std::vector<Request> requests;
  std::vector<Box> boxes;
  std::vector<std::wstring> recentDocuments;
  // Run while an open dialog or a message box is up, before it is answered.
  std::function<void()> whileAsked;
  std::function<void()> whileShown;
};

}  // namespace ostrivel::windows
