// The hint told after a failure's message, made from what the run knew when it failed.

#include "lookup/checks/failure_hint.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>
#include <vector>

#include "lookup/checks/lender_file_kind.h"
#include "lookup/errors/errors.h"
#include "lookup/errors/failure_message.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/platform/full_path.h"
#include "lookup/text/escaped_text.h"

namespace ostrivel::lookup {
namespace {

// How much of a text from the files a hint shows.
constexpr std::size_t kShownCharacters = 40;
constexpr std::size_t kShownNames = 6;
constexpr std::size_t kWholeText = std::numeric_limits<std::size_t>::max();

template <typename Failure>
bool Is(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Failure&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string Quoted(std::string_view text) { return QuotedOneLine(text, kShownCharacters); }

// The texts quoted and listed as a sentence does, the first few of `count` in all: "a", "b" and
// 3 more.
std::string Listed(const std::vector<std::string>& texts, std::int64_t count) {
  std::string list;
  const std::size_t shown = std::min(texts.size(), kShownNames);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) list += i + 1 == shown && static_cast<std::int64_t>(shown) == count ? " and " : ", ";
    list += Quoted(texts[i]);
  }
  if (count > static_cast<std::int64_t>(shown)) {
    list += " and " + std::to_string(count - static_cast<std::int64_t>(shown)) + " more";
  }
  return list;
}

// "the cells "a", "b" and 3 more" of the lender file's first line.
std::string CellsOf(const LenderHeader& header) {
  return (header.cellCount == 1 ? "the cell " : "the cells ") +
         Listed(header.firstCells, header.cellCount);
}

std::string FileName(std::string_view path) {
  return std::string(path.substr(path.find_last_of("/\\") + 1));
}

bool SameApartFromCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Whether a line, cut at any of the characters a lender file's fields may be parted by, holds a
// cell that names a column the run needs, apart from letter case, blanks and quotes.
bool NamesLenderColumns(std::string_view line) {
  std::size_t begin = 0;
  while (begin <= line.size()) {
    const std::size_t end = std::min(line.find_first_of(",;#\t|@*-+&", begin), line.size());
    std::string_view cell = line.substr(begin, end - begin);
    const std::size_t first = cell.find_first_not_of(" \"");
    cell = first == std::string_view::npos
               ? std::string_view()
               : cell.substr(first, cell.find_last_not_of(" \"") + 1 - first);
    if (SameApartFromCase(cell, "owner") || SameApartFromCase(cell, "totaldue")) return true;
    begin = end + 1;
  }
  return false;
}

std::string NotTextHint(LenderFileKind kind) {
  switch (kind) {
    case LenderFileKind::Workbook:
      return "The lender file is a spreadsheet workbook, not delimited text. Save it from its "
             "spreadsheet program as CSV (comma delimited) and give that file as the lender file.";
    case LenderFileKind::OldOffice:
      return "The lender file is an older spreadsheet or Office document, not delimited text. "
             "Save it from its program as CSV (comma delimited) and give that file as the lender "
             "file.";
    case LenderFileKind::Binary:
      return "The lender file is not text: its first bytes are binary data, as in a picture or a "
             "program. Give the lender's delimited text file (such as a CSV file), or save the "
             "data as delimited text first.";
    case LenderFileKind::Text:
      break;
  }
  return "";
}

// A header without the column `name`: the cells it has, and the one that differs from the name
// only in letter case or blanks, if any.
std::string NoColumnHint(const LenderHeader& header, const std::string& name,
                         const std::string& inOtherCase) {
  std::string hint =
      "The lender file's first line has " + CellsOf(header) +
      (header.cellCount == 1 ? ", which does not read \"" : ", none of which reads \"") + name +
      "\". The column names must match exactly, in lower case";
  if (!inOtherCase.empty()) hint += ": " + Quoted(inOtherCase) + " must read \"" + name + "\"";
  return hint + ".";
}

constexpr char kRightWayRound[] =
    " Give the lender's table as the lender file and the list of parcel numbers as the lookup "
    "file.";

// A lender file without "owner": what its first line holds, and what it looks like instead.
std::string NoOwnerHint(const RunFacts& facts) {
  const LenderHeader& header = *facts.header;
  if (header.cellCount == 0) {
    return "The lender file is empty: it has no first line naming its columns, \"owner\" and "
           "\"totaldue\" among them.";
  }
  const LenderFileKind kind = KindOfLenderFile(facts.lenderPath, facts.lenderStart);
  if (kind != LenderFileKind::Text) return NotTextHint(kind);
  // A parcel number is parted into cells only where its punctuation is taken for the delimiter.
  const bool lenderReadsLikeList =
      header.cellCount <= static_cast<std::int64_t>(header.firstCells.size()) &&
      std::all_of(header.firstCells.begin(), header.firstCells.end(), [](const std::string& cell) {
        return std::any_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
      });
  if (!facts.lookupPath.empty() && NamesLenderColumns(facts.lookupFirstLine)) {
    return std::string(
               "The two files seem to be given the wrong way round: the lookup file's first line "
               "names columns such as \"owner\" or \"totaldue\", as a lender file's does") +
           (lenderReadsLikeList ? ", and the lender file reads like a list of parcel numbers."
                                : ".") +
           kRightWayRound;
  }
  if (lenderReadsLikeList) {
    return "The lender file reads like a list of parcel numbers: its first line holds " +
           Listed(header.firstCells, header.cellCount) +
           ", where a lender file's first line names its columns, \"owner\" and \"totaldue\" "
           "among them." +
           kRightWayRound;
  }
  return NoColumnHint(header, "owner", header.ownerInOtherCase);
}

// A lender file with "owner" but without "totaldue" after the columns the run removes with it.
std::string NoTotalDueHint(const LenderHeader& header) {
  if (header.holdsTotalDue) {
    return "The lender file's \"totaldue\" column is one of the 15 columns from \"owner\" on, "
           "which the run leaves out. The lender file must hold \"totaldue\" before \"owner\" or "
           "at least 15 columns after it.";
  }
  return NoColumnHint(header, "totaldue", header.totalDueInOtherCase);
}

// A ZIP lender file whose table the run could not open: what it was expected to hold, and what
// it holds. None when it holds a file of that name, which then failed to open for another reason.
std::string ZipHint(const RunFacts& facts) {
  const std::string table = FileName(facts.lenderPath);
  std::vector<std::string> files;
  for (const std::string& name : facts.extractedNames) {
    if (SameApartFromCase(name, table)) return "";
    if (!name.empty() && name.back() != '/' && name.back() != '\\') files.push_back(name);
  }
  std::string hint = "The ZIP file " + QuotedOneLine(FileName(facts.archivePath), kWholeText) +
                     " was expected to hold a table named " + QuotedOneLine(table, kWholeText) +
                     " (in any letter case), but it holds ";
  if (files.empty()) return hint + "no file.";
  hint += Listed(files, static_cast<std::int64_t>(files.size())) + ".";
  if (files.size() > 1) return hint + " Give the table extracted from it as the lender file.";
  const std::string& entry = files[0];
  const std::string folder =
      facts.archivePath.substr(0, facts.archivePath.size() - FileName(facts.archivePath).size());
  hint += " Give the table extracted from it, " +
          QuotedOneLine(FullPath(folder + entry), kWholeText) + ", as the lender file";
  // The archive step finds a table named after the archive, with "CSV" for "ZIP", in the
  // archive's own folder only.
  constexpr std::string_view kCsv = ".csv";
  if (entry.find_first_of("/\\") == std::string::npos && entry.size() > kCsv.size() &&
      SameApartFromCase(std::string_view(entry).substr(entry.size() - kCsv.size()), kCsv)) {
    hint += ", or rename the ZIP file to " +
            QuotedOneLine(entry.substr(0, entry.size() - kCsv.size()) + ".zip", kWholeText);
  }
  return hint + ".";
}

// Whether the failure is that of the lock the reports' folder is taken with: the first file the
// writing makes there, so the folder takes no new file.
bool LockFileRefused(const std::exception_ptr& failure, const std::string& folder) {
  const std::string message = FailureMessage(failure);
  const std::string head = "Cannot create file \"" + folder;
  if (!message.starts_with(head)) return false;
  std::string_view rest = std::string_view(message).substr(head.size());
  if (!folder.ends_with('/') && !folder.ends_with('\\') && !rest.empty() &&
      (rest[0] == '/' || rest[0] == '\\')) {
    rest.remove_prefix(1);
  }
  return rest.starts_with(std::string(kFolderLockName) + "\"");
}

std::string FolderHint(const std::string& folder) {
  return "The reports are written into the current folder, " + QuotedOneLine(folder, kWholeText) +
         ", and it may not be written into. Run from a folder you may write into: the window "
         "writes into the folder of the file last chosen with a Browse button, the batch command "
         "into the folder it is started in.";
}

}  // namespace

std::string FailureHint(const std::exception_ptr& failure, const RunFacts& facts) {
  if (!failure) return "";
  // Both header failures come after the header was read: "owner" missing fails at once, and
  // "totaldue" missing at the first row found.
  if (Is<EListError>(failure) && facts.header) {
    return facts.header->ownerColumn < 0 ? NoOwnerHint(facts) : NoTotalDueHint(*facts.header);
  }
  // The lender file is opened between its path being recorded and its header being read.
  if (Is<EFOpenError>(failure) && !facts.archivePath.empty() && !facts.lenderPath.empty() &&
      !facts.header) {
    return ZipHint(facts);
  }
  if (Is<EFCreateError>(failure) && !facts.reportsFolder.empty() &&
      LockFileRefused(failure, facts.reportsFolder)) {
    return FolderHint(facts.reportsFolder);
  }
  return "";
}

}  // namespace ostrivel::lookup
