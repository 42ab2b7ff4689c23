// Reading ZIP archives over minizip: opening one, fetching its entries by index in
// central-directory order, and writing an entry to a file or folder under the folder it was opened
// in (the extraction root); and the codes of its results that the archive step
// reports.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "archive/entry_times.h"

namespace ostrivel::archive {

// Result codes of GetArchiveEntry and ExtractArchiveEntry.
inline constexpr std::uint32_t kSuccess = 0;
// The output file cannot be created.
inline constexpr std::uint32_t kCannotCreateOutput = 0x200;
// The entry's data cannot be read from the archive or decompressed, its CRC-32 differs from the
// recorded one, or writing the output fails.
inline constexpr std::uint32_t kCannotCopyData = 0x400;
// GetArchiveEntry only: no entry of that index. Past the last entry this is the normal end.
inline constexpr std::uint32_t kNoEntry = 0x1;
// GetArchiveEntry only: the entry's central record or local header is damaged or disagrees with the
// other, or the entry is encrypted, compressed by a method other than stored (0) or deflated (8),
// or named with more than 259 bytes.
inline constexpr std::uint32_t kDamagedEntry = 0x2;

// Bits of ArchiveEntry::attributes.
inline constexpr std::uint32_t kAttributeHidden = 0x02;
inline constexpr std::uint32_t kAttributeSystem = 0x04;
inline constexpr std::uint32_t kAttributeDirectory = 0x10;
inline constexpr std::uint32_t kAttributeArchive = 0x20;
inline constexpr std::uint32_t kAttributeNormal = 0x80;

struct ArchiveEntry {
  // Position in the central directory, from 0.
  std::int32_t index = 0;
  // The central record's file name byte for byte, up to a zero byte if it holds one.
  std::string name;
  // Whether the entry declares its name UTF-8 (general-purpose flag bit 11); else the name is 8-bit
  // text.
  bool utf8Name = false;
  // Derived from the external attributes E: normal always; directory for MS-DOS bit 0x10, the Unix
  // directory type (0x4000 in E's upper half) or a name ending in a slash or backslash; archive for
  // MS-DOS bit 0x20 or 0x01, or a clear Unix owner-write bit (0x0080 in E's upper half); hidden for
  // MS-DOS bit 0x02; system for MS-DOS bit 0x04.
  std::uint32_t attributes = 0;
  FileTime accessTime;
  FileTime creationTime;
  FileTime modificationTime;
  // From the central record; 64-bit, so that the sizes of ZIP64 entries fit.
  std::int64_t compressedSize = 0;
  std::int64_t uncompressedSize = 0;
};

// One open archive, behind an ArchiveHandle.
class Archive;

struct ArchiveCloser {
  void operator()(Archive* archive) const;
};

// Owns an open archive; dropping it closes the archive as CloseArchive does.
using ArchiveHandle = std::unique_ptr<Archive, ArchiveCloser>;

// Opens the archive name in folder (both in the file system's encoding; folder relative to the
// current directory or absolute, "" or "." for the current directory itself) for reading, and takes
// folder, as the file system resolves it now, as the extraction root. Null when the folder cannot
// be resolved, or the file cannot be opened (missing, a folder, no access) or holds no readable end
// record and central directory; nothing then stays open. ZIP64 archives are read, and so are
// archives with bytes ahead of them or a comment of up to 65,513 bytes. An archive of no entries
// with nothing ahead of it gives no handle either (minizip takes an end record at the file's first
// byte for none): for the caller it holds no entries all the same.
ArchiveHandle OpenArchive(std::string_view folder, std::string_view name);

// Fills entry with entry index of the archive and returns kSuccess, after checking the entry's
// central record and its local header against each other. Otherwise returns kNoEntry (index below
// 0 or past the last entry) or kDamagedEntry, and entry is left as it was.
std::uint32_t GetArchiveEntry(Archive& archive, std::int32_t index, ArchiveEntry& entry);

// Writes entry index under outputName, a name in the file system's encoding (such as
// FileSystemName gives) relative to the extraction root, whose slashes and backslashes both
// separate folders. Expects GetArchiveEntry to have succeeded for index.
// - An unsafe name (a leading slash or backslash, ":" as second character, a ".." component) is
//   not written: kSuccess.
// - A folder entry (directory attribute) creates the folder and its missing parents: kSuccess,
//   also when a folder cannot be created.
// - A file entry creates its missing folders, then writes its data to a new file beside its name
//   and, once the data is complete, renames that file over the name, replacing a file there.
//   kCannotCreateOutput when the file cannot be created: among others when its folder resolves
//   outside the extraction root, when the name is a symbolic link or anything but a regular file
//   that may be written, or when it is the open archive. Then the data is copied, at most the
//   recorded uncompressed size of it; kCannotCopyData when reading, decompressing or writing fails
//   or the CRC-32 of the data written differs from the recorded one: the new file is removed, and
//   a file of the entry's name is left as it was. The file's access and modification times are
//   set from the entry.
std::uint32_t ExtractArchiveEntry(Archive& archive, std::int32_t index,
                                  std::string_view outputName);

// Closes the archive and empties the handle; an empty handle is left as it is.
void CloseArchive(ArchiveHandle& archive);

// The entry's name as the file system spells it (UTF-8): taken as it is when the entry declares it
// UTF-8, else read as Windows-1252. Only a name that declares itself so can hold letters beyond
// that code page.
std::string FileSystemName(const ArchiveEntry& entry);

}  // namespace ostrivel::archive
