// The archive step at the head of a lookup run: a ZIP lender file extracted into its own folder,
// and the lender path turned to the extracted table's.

#include "archive/archive_step.h"

#include <optional>
#include <vector>

#include "archive/extract_archive.h"
#include "lookup/errors/errors.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::archive {
namespace {

constexpr std::size_t kExtensionLength = 3;

// The text (UTF-8) with its lower-case letters in upper case, as Windows-1252 pairs them; other
// characters stay as they are.
std::u16string UpperCase(std::string_view text) {
  std::u16string upper = lookup::FromUtf8(text);
  for (char16_t& character : upper) {
    if ((character >= u'a' && character <= u'z') ||
        (character >= u'\u00E0' && character <= u'\u00FE' && character != u'\u00F7')) {
      character = static_cast<char16_t>(character - 0x20);
    } else if (character == u'\u0161' || character == u'\u017E') {  // š ž
      character = static_cast<char16_t>(character - 1);
    } else if (character == u'\u0153') {  // œ
      character = u'\u0152';
    } else if (character == u'\u00FF') {  // ÿ
      character = u'\u0178';
    }
  }
  return upper;
}

// Whether the bytes read "ZIP" in any letter case. Only ASCII letters upper-case to Z, I or P, so
// the bytes of the UTF-8 path serve as well as its characters.
bool IsZipExtension(std::string_view extension) {
  constexpr std::string_view kZip = "ZIP";
  if (extension.size() != kZip.size()) return false;
  for (std::size_t i = 0; i < kZip.size(); ++i) {
    const char letter =
        extension[i] >= 'a' && extension[i] <= 'z' ? extension[i] - 'a' + 'A' : extension[i];
    if (letter != kZip[i]) return false;
  }
  return true;
}

// The last entry written straight into the folder whose name is fileName apart from letter case.
const std::string* ExtractedFile(const std::vector<std::string>& extractedNames,
                                 std::string_view fileName) {
  const std::u16string wanted = UpperCase(fileName);
  for (auto name = extractedNames.rbegin(); name != extractedNames.rend(); ++name) {
    if (name->find_first_of("/\\") == std::string::npos && UpperCase(*name) == wanted) {
      return &*name;
    }
  }
  return nullptr;
}

// The archive's folder locked against other runs, which would replace the same files: extractions
// into one folder take turns. A folder in which no lock file can be made (one that is missing, or
// may not be written) is left to the extraction, which tells what is wrong with it.
void LockFolder(std::optional<lookup::FolderLock>& lock, const std::string& archivePath,
                const UnzipEvents& events) {
  bool waited = false;
  try {
    lock.emplace(archivePath, [&] {
      waited = true;
      events.waitingForFolder();
    });
  } catch (const lookup::EFCreateError&) {
    return;
  }
  if (waited) events.unzipping();
}

// The path rewritten to the table's: its "ZIP" to "CSV" and, when an entry just extracted into
// the folder has that name apart from letter case, the name to the entry's. Whether it names such
// an entry.
bool RewriteToTable(std::string& lenderPath, std::size_t extension, std::size_t fileName,
                    const std::vector<std::string>& extractedNames) {
  lenderPath.replace(extension, kExtensionLength, "CSV");
  // Where letter case matters in file names, base.zip holding base.csv would otherwise lead to a
  // missing base.CSV, or to a stale one. A rewritten folder name leaves the file name as it was.
  if (extension < fileName) return false;
  const std::string* table = ExtractedFile(extractedNames, lenderPath.substr(fileName));
  if (table == nullptr) return false;
  lenderPath.replace(fileName, std::string::npos, *table);
  return true;
}

// The extracted table opened for the run; nothing when it cannot be opened now, which the run's
// own opening reports in its turn.
std::optional<lookup::InputFile> HeldOpen(const std::string& tablePath) {
  try {
    return lookup::InputFile(tablePath, lookup::InputFile::Sharing::ReadAndWrite);
  } catch (const lookup::EFOpenError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<lookup::InputFile> ArchiveStep(std::string& lenderPath, const UnzipEvents& events) {
  const std::size_t dot = lenderPath.rfind('.');
  const std::size_t extension = dot == std::string::npos ? 0 : dot + 1;
  if (!IsZipExtension(std::string_view(lenderPath).substr(extension, kExtensionLength))) {
    return std::nullopt;
  }

  events.unzipping();
  const std::size_t separator = lenderPath.find_last_of("/\\");
  const std::size_t fileName = separator == std::string::npos ? 0 : separator + 1;
  const std::string folder = fileName == 0 ? "." : lenderPath.substr(0, fileName);
  std::vector<std::string> extractedNames;
  // Held until the extracted table is open, so that no other run's extraction replaces the table
  // between the two.
  std::optional<lookup::FolderLock> lock;
  LockFolder(lock, lenderPath, events);
  const std::string failure =
      ExtractArchive(std::string_view(lenderPath).substr(fileName), folder, extractedNames);
  if (!failure.empty()) throw lookup::Exception(failure);
  if (events.extracted) events.extracted(extractedNames);
  if (!RewriteToTable(lenderPath, extension, fileName, extractedNames)) return std::nullopt;
  return HeldOpen(lenderPath);
}

}  // namespace ostrivel::archive
