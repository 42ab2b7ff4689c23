// The window's open dialogs answered in the user's place, with what each dialog offered recorded.

#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "app/file_dialog.h"

namespace ostrivel::app {

// Answers the window's open dialogs in the user's place, in the order the answers were given,
// and records what each dialog offered. An answer without a file name, or none left, is Cancel.
class AnsweringFileDialog final : public FileDialog {
 public:
  struct Request {
    QStringList filters;
    QString filter;
    QString fileName;
  };

  std::optional<FileChoice> AskOpenFile(QWidget*, const QStringList& filters, const QString& filter,
                                        const QString& fileName) override {
    requests.push_back({filters, filter, fileName});
    if (answers.empty()) return std::nullopt;
    const FileChoice answer = answers.front();
    answers.pop_front();
    if (answer.fileName.isEmpty()) return std::nullopt;
    return answer;
  }

  std::deque<FileChoice> answers;
  std::vector<Request> requests;
};

}  // namespace ostrivel::app
