/*
 * Gathers report lines in one character buffer, each ended by CR LF as it is added, so that lists
 * join by moving bytes and saving writes the buffer out unchanged.
 */
#include "lookup/report_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lookup/errors.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {

void ReportList::Append(std::string_view line) {
  text_.insert(text_.end(), line.begin(), line.end());
  text_.push_back('\r');
  text_.push_back('\n');
}

void ReportList::Append(ReportList&& lines) {
  if (text_.empty()) {
    text_.swap(lines.text_);
  } else {
    text_.insert(text_.end(), lines.text_.begin(), lines.text_.end());
  }
}

void ReportList::Clear() { text_.clear(); }

void ReportList::SaveToFile(std::u16string_view fileName) const {
  const std::string name = ToUtf8(fileName);
  // An existing file is emptied here, so a later failure leaves it cut short.
  int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) throw EFCreateError(FullPath(name), errno);

  const char* data = text_.data();
  std::size_t left = text_.size();
  bool failed = false;
  while (left > 0 && !failed) {
    ssize_t written = ::write(file, data, left);
    if (written < 0 && errno == EINTR) continue;
    // A count of 0 fails too, since retrying it could loop forever.
    failed = written <= 0;
    if (!failed) {
      data += written;
      left -= static_cast<std::size_t>(written);
    }
  }
  // A full disk may show only when the file is closed.
  if (::close(file) != 0) failed = true;
  // Thrown only after the close, so that the descriptor is not leaked.
  if (failed) throw EWriteError();
}

}  // namespace ostrivel::lookup
