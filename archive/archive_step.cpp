#include "archive/archive_step.h"

#include <vector>

#include "archive/extract_archive.h"
#include "lookup/errors.h"
#include "lookup/utf_text.h"

namespace ostrivel::archive {
namespace {

constexpr std::size_t kExtensionLength = 3;

// The 8-bit text with its lower-case letters in upper case, as Windows-1252 pairs them.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& character : upper) {
    const auto byte = static_cast<unsigned char>(character);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
      character = static_cast<char>(byte - 0x20);
    } else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) {  // š œ ž
      character = static_cast<char>(byte - 0x10);
    } else if (byte == 0xFF) {  // ÿ
      character = static_cast<char>(0x9F);
    }
  }
  return upper;
}

// The last entry written straight into the folder whose name is fileName apart from letter case.
const std::string* ExtractedFile(const std::vector<std::string>& extractedNames,
                                 std::string_view fileName) {
  const std::string wanted = UpperCase(fileName);
  for (auto name = extractedNames.rbegin(); name != extractedNames.rend(); ++name) {
    if (name->find_first_of("/\\") == std::string::npos && UpperCase(*name) == wanted) {
      return &*name;
    }
  }
  return nullptr;
}

}  // namespace

void ArchiveStep(std::string& lenderPath, lookup::Window& window) {
  const std::size_t dot = lenderPath.rfind('.');
  const std::size_t extension = dot == std::string::npos ? 0 : dot + 1;
  if (UpperCase(lenderPath.substr(extension, kExtensionLength)) != "ZIP") return;

  window.SetStatus(u"Unzipping...");
  const std::size_t separator = lenderPath.find_last_of("/\\");
  const std::size_t fileName = separator == std::string::npos ? 0 : separator + 1;
  const std::string folder = fileName == 0 ? "." : lenderPath.substr(0, fileName);
  std::vector<std::string> extractedNames;
  const std::string failure =
      ExtractArchive(std::string_view(lenderPath).substr(fileName), folder, extractedNames);
  if (!failure.empty()) throw lookup::Exception(lookup::AnsiToUtf8(failure));

  lenderPath.replace(extension, kExtensionLength, "CSV");
  // Where letter case matters in file names, base.zip holding base.csv would otherwise lead to a
  // missing base.CSV, or to a stale one. A rewritten folder name leaves the file name as it was.
  if (extension < fileName) return;
  if (const std::string* table = ExtractedFile(extractedNames, lenderPath.substr(fileName))) {
    lenderPath.replace(fileName, std::string::npos, *table);
  }
}

}  // namespace ostrivel::archive
