#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/large_vector.h"
#include "lookup/lender_file.h"
#include "lookup/report_list.h"

namespace ostrivel::lookup {

// Looks parcel numbers up in the first column of a lender file with one pass over the file: the
// parcel numbers are all added first, then the scan takes the total-due text of each row whose
// first cell is one of them, and holds nothing for the other rows. The found and not-found lines
// come out in the order of the lines and, within a line, of the rows, as a scan of the table line
// by line would give them.
class ParcelSearch final : private LenderFile::RowWish {
 public:
  // `lines` is how many parcel numbers are likely to come.
  explicit ParcelSearch(std::int32_t lines);

  // Adds a parcel number (8-bit text, not empty).
  void Add(std::string_view parcelNumber);

  // Scans the file, whose rows hold the parcel number in field 0 and the total-due text in field
  // `totalDueField`; once, after the last Add.
  void Scan(LenderFile& file, std::int64_t totalDueField);

  // Appends a found line for every matching row and a not-found line for every parcel number
  // that matched none; gives the sum of the amounts, added in that order.
  double Report(ReportList& found, ReportList& notFound);

 private:
  // A parcel number, as 8-bit text and as the UTF-8 text a first cell is compared with, one after
  // the other in texts_; the second only when the two differ, as they do beyond ASCII.
  struct Parcel {
    std::uint64_t start;
    std::uint32_t length;      // of the 8-bit text
    std::uint32_t utf8Length;  // of the UTF-8 text after it, or 0 when there is none
    std::uint64_t hash;
  };
  // A slot of the open-addressed table of the parcel numbers by hash: the hash's high bits, so
  // that a row whose first cell is none of them is told so with one look at memory, the parcel
  // number + 1, or 0 for a free slot, and where its UTF-8 text stands, so that a row is compared
  // with it with one look more.
  struct Slot {
    std::uint64_t utf8Start;
    std::uint32_t utf8Length;
    std::uint32_t tag;
    std::uint32_t parcel;
  };
  // A matching row: its parcel number, its amount, and where its total-due text (8-bit) stands in
  // the dues of its part.
  struct Match {
    std::uint32_t parcel;
    std::uint32_t dueLength;
    std::uint64_t dueStart;
    double amount;
  };
  // A matching row once the scan is done, among those of its parcel number.
  struct FoundRow {
    const char* due;
    std::uint64_t dueLength;
    double amount;
  };

  static std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  // The slot a look-up starts at. Bit 0 of a cell's hash is always set, so it is left out: taken
  // in, only every other slot would start a look-up, and their runs would grow into one another.
  std::uint64_t HomeOf(std::uint64_t hash) const { return (hash >> 1) & mask_; }
  std::string_view Text(const Parcel& parcel) const;
  std::string_view Utf8Text(const Parcel& parcel) const;
  std::string_view Utf8Text(const Slot& slot) const;
  // Asks for the slots a look-up of the hash reads to be brought into the cache: about three from
  // the first, whose bytes may run into the next line. Always inlined: the compiler takes a call
  // of a function that only fetches for one that does nothing, and leaves it out.
  [[gnu::always_inline]] void FetchSlots(std::uint64_t hash) const {
    __builtin_prefetch(&slots_[HomeOf(hash)]);
    __builtin_prefetch(&slots_[(HomeOf(hash) + 2) & mask_]);
  }
  // Makes room in the table for at least this many parcel numbers.
  void Grow(std::size_t parcels);
  // Finds the line's parcel number among those so far, or makes it a new one.
  void Resolve(const Parcel& line);

  void Prefetch(std::uint64_t hash) const override;
  bool Wants(std::uint64_t hash) const override;
  void Take(int part, std::string_view text, bool regular, std::uint64_t hash) override;
  void Forget(int part) override;

  // The bytes the lines [from, to) add to the found and the not-found report.
  void ReportBytes(std::size_t from, std::size_t to, std::size_t& found,
                   std::size_t& notFound) const;
  // Writes the lines [from, to) of both reports at the given places.
  void WriteLines(std::size_t from, std::size_t to, char* found, char* notFound) const;

  LargeVector<char> texts_;  // of every line
  // Lines wait a few more lines for their parcel number, so that the slots they need are fetched
  // into the cache meanwhile rather than one miss after another: line i waits in waiting_[i % 8].
  static constexpr std::size_t kLookAhead = 8;
  std::array<Parcel, kLookAhead> waiting_{};
  std::size_t added_ = 0;                // lines added
  LargeVector<Parcel> parcels_;          // the distinct parcel numbers
  LargeVector<std::uint32_t> parcelOf_;  // the parcel number of each line
  LargeVector<Slot> slots_;
  std::uint64_t mask_ = 0;
  // The scan's file and fields.
  const LenderFile* file_ = nullptr;
  std::int64_t totalDueField_ = 0;
  // What each part of the scan found: matches in row order, with their total-due texts.
  struct PartMatches {
    LargeVector<Match> matches;
    LargeVector<char> dues;
    std::string firstScratch, dueScratch;
  };
  PartMatches parts_[2];
  LargeVector<std::uint32_t> firstFound_;  // by parcel number, then one past the last: into found_
  LargeVector<FoundRow> found_;            // by parcel number, then row
};

}  // namespace ostrivel::lookup
