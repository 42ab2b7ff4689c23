/*
 * Reads a whole file into memory and works out how its bytes are encoded. Read gathers the raw
 * bytes, the byte-order mark among them; ByteOrderMarkOf then names the mark and MarkLength tells
 * how many bytes to skip before the text is decoded. Utf16Text expects its input without the mark.
 */
#include "lookup/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lookup/errors.h"

namespace ostrivel::lookup {
namespace {

// Closes the descriptor on every way out of Read, the throws included. It cannot be copied, since
// two owners would close the same descriptor twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileBytes FileBytes::Read(const std::string& fileName) {
  FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw EFOpenError(FullPath(fileName), errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw EFOpenError(FullPath(fileName), errno);
  // Opening a folder for reading succeeds on POSIX systems, so it has to be turned away here.
  if (S_ISDIR(status.st_mode)) throw EFOpenError(FullPath(fileName), EISDIR);

  // The size is a first guess: the file may grow or shrink while it is read, and some files
  // (pipes, /proc) report no size at all.
  FileBytes bytes;
  // The extra byte leaves room for the read that finds the end: a 100-byte file gets 101, and the
  // second read returns 0 without the buffer having grown.
  std::size_t capacity = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 65536;
  bytes.data_.resize(capacity);
  for (;;) {
    // A full buffer must grow first: a read of 0 bytes would return 0 and pass for the end of the
    // file.
    if (bytes.size_ == capacity) {
      capacity *= 2;
      bytes.data_.resize(capacity);
    }
    ssize_t got = ::read(file.get(), bytes.data_.data() + bytes.size_, capacity - bytes.size_);
    // A signal interrupted the read before any byte came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EFOpenError(FullPath(fileName), errno);
    if (got == 0) break;
    bytes.size_ += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::u16string Utf16Text(std::string_view bytes, bool bigEndian) {
  // One byte cannot hold a UTF-16 unit. In longer text of odd length the last byte is left out: 5
  // bytes give 2 units.
  if (bytes.size() == 1) throw EEncodingError();
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? static_cast<char16_t>(first << 8 | second)
                        : static_cast<char16_t>(second << 8 | first);
  }
  return text;
}

ByteOrderMark ByteOrderMarkOf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return ByteOrderMark::Utf8;
  if (bytes.starts_with("\xFF\xFE")) return ByteOrderMark::Utf16LittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return ByteOrderMark::Utf16BigEndian;
  return ByteOrderMark::None;
}

std::size_t MarkLength(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::Utf8:
      return 3;
    case ByteOrderMark::Utf16LittleEndian:
    case ByteOrderMark::Utf16BigEndian:
      return 2;
    case ByteOrderMark::None:
      break;
  }
  return 0;
}

}  // namespace ostrivel::lookup
