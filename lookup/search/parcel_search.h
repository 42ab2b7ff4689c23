// Looking every parcel number of the list up in one scan of the lender file.

#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lender_file/lender_file.h"
#include "lookup/platform/large_vector.h"
#include "lookup/reports/partly_read_amounts.h"
#include "lookup/reports/report_list.h"
#include "lookup/search/fingerprint.h"
#include "lookup/search/list_facts.h"
#include "lookup/search/print_filter.h"

namespace ostrivel::lookup {

// Looks parcel numbers up in a lender file with one pass over the file: the parcel numbers are all
// added first, then the scan takes the total-due text of each row whose key (the field that stands
// in the table's first column) is one of them, and holds nothing for the other rows. The found and
// not-found lines come out in the order of the lines and, within a line, of the rows, as a scan of
// the table line by line would give them.
//
// The scan also takes the fingerprint (its letters and digits alone, case ignored) of every other
// row's key, and keeps the keys whose fingerprint may be a parcel number's, so that the numbers
// not found can be matched with the keys they were likely meant for without reading the file
// again.
class ParcelSearch final : private LenderFile::RowWish {
 public:
  // `lines` is how many parcel numbers are likely to come.
  explicit ParcelSearch(std::int32_t lines);

  // Adds a parcel number (8-bit text, not empty).
  void Add(std::string_view parcelNumber);
  // Waits for the lines handed over to be taken in.
  ~ParcelSearch();

  // Scans the file, whose rows hold the parcel number in field `keyField` and the total-due text
  // in field `totalDueField` (-1 when the table has no total-due column: such a row's text is
  // empty); once, after the last Add.
  void Scan(LenderFile& file, std::int64_t keyField, std::int64_t totalDueField);

  // Whether any row matched a parcel number; after the scan.
  bool FoundAny() const { return !found_.empty(); }

  // What the reports hold: the sum of the amounts, added in the found report's order, how many
  // lines each report has, and how many of the list's numbers matched a row.
  struct Totals {
    double total = 0;
    std::uint64_t foundLines = 0;
    std::uint64_t notFoundLines = 0;
    std::uint64_t foundNumbers = 0;
  };

  // Appends a found line for every matching row and a not-found line for every parcel number
  // that matched none, and notes the rows whose total-due text the amount rule reads only in part.
  Totals Report(ReportList& found, ReportList& notFound, PartlyReadAmounts& partlyRead);

  // What the list holds beside the reports: its repeats, and the near matches of its not-found
  // numbers among the keys the scan met; after the scan.
  ListFacts Facts() const;

 private:
  // A parcel number, as 8-bit text and as the UTF-8 text a first cell is compared with, one after
  // the other in texts_; the second only when the two differ, as they do beyond ASCII.
  struct Parcel {
    std::uint64_t start;
    std::uint32_t length;      // of the 8-bit text
    std::uint32_t utf8Length;  // of the UTF-8 text after it, or 0 when there is none
  };
  // A row whose key's hash has the tag of a parcel number's: its hash, its amount (and whether
  // that is all of its total-due text), and its key and total-due text (8-bit), one after the
  // other in the texts of its part. Whether the key is a parcel number, and which, is settled a
  // batch of such rows at a time.
  struct Match {
    std::uint64_t hash;
    double amount;
    std::uint64_t textStart;
    std::uint32_t firstLength;
    std::uint32_t dueLength;
    std::uint32_t parcel;
    bool wholeAmount;
  };
  // A matching row once the scan is done, among those of its parcel number.
  struct FoundRow {
    const char* due;
    std::uint32_t dueLength;
    bool wholeAmount;
    double amount;
  };
  // A row the scan passed whose key's fingerprint may be a parcel number's: its key (UTF-8), in
  // the texts of its part.
  struct NearKey {
    std::uint64_t textStart;
    std::uint32_t length;
  };
  // A key whose fingerprint's hash waits some rows for the filter to say whether it may be a
  // parcel number's, so that the filter's word is fetched into the cache meanwhile: the filter is
  // as large as the list, and a row that waited for it in turn would wait for memory each time.
  static constexpr std::size_t kWaitingKeys = 16;
  static constexpr std::size_t kWaitingKeyBytes = 32;
  struct WaitingKey {
    std::uint64_t printHash;
    std::uint32_t length;
    char key[kWaitingKeyBytes];
  };
  // What each part of the scan found, in row order. Each part is written by its own thread for
  // nearly every row: a cache line of its own keeps the other thread, and the filter both read,
  // from losing their lines each time.
  struct alignas(64) PartMatches {
    LargeVector<Match> matches;
    LargeVector<char> texts;
    std::size_t settled = 0;  // matches settled so far
    std::string firstScratch, dueScratch;
    std::vector<NearKey> nearKeys;
    std::string nearTexts, printScratch, keyScratch;
    std::array<WaitingKey, kWaitingKeys> waitingKeys;
    std::size_t keysPassed = 0;  // keys that waited: key i waits in waitingKeys[i % kWaitingKeys]
  };

  // The tag of a hash in the table: never 0, which marks a free slot.
  static std::uint16_t TagOf(std::uint64_t hash) {
    return static_cast<std::uint16_t>(hash >> 48) | 1;
  }
  // The slot a look-up starts at. Bit 0 of a cell's hash is always set, so it is left out: taken
  // in, only every other slot would start a look-up, and their runs would grow into one another.
  std::uint64_t HomeOf(std::uint64_t hash) const { return (hash >> 1) & mask_; }
  std::string_view Text(const Parcel& parcel) const;
  std::string_view Utf8Text(const Parcel& parcel) const;
  // Makes room in the table for at least this many parcel numbers.
  void Grow(std::size_t parcels);
  // The parcel number with this hash and UTF-8 text, if there is one; else the free slot where it
  // would go.
  std::optional<std::uint32_t> Find(std::uint64_t hash, std::string_view utf8,
                                    std::uint64_t& freeSlot) const;
  // Lines as Add gets them: their texts one after another, and where each ends.
  struct LineBatch {
    std::string texts;
    std::vector<std::size_t> ends;
  };
  // Takes the batch's lines in: hashes each and finds its parcel number.
  void TakeIn(const LineBatch& batch);
  // Finds the line's parcel number among those so far, or makes it a new one.
  void Resolve(const Parcel& line, std::uint64_t hash);

  // The steps of a look-up, each asking for what the next one reads to be brought into the
  // cache: the slots, then the parcel numbers they hold, then their texts. Always inlined: the
  // compiler takes a call of a function that only fetches for one that does nothing, and leaves
  // it out.
  [[gnu::always_inline]] void FetchSlots(std::uint64_t hash) const {
    __builtin_prefetch(&tags_[HomeOf(hash)]);
    __builtin_prefetch(&slotParcels_[HomeOf(hash)]);
  }
  [[gnu::always_inline]] void FetchParcels(std::uint64_t hash) const {
    for (std::uint64_t at = HomeOf(hash); tags_[at] != 0; at = (at + 1) & mask_) {
      if (tags_[at] == TagOf(hash)) __builtin_prefetch(&parcels_[slotParcels_[at]]);
    }
  }
  [[gnu::always_inline]] void FetchTexts(std::uint64_t hash) const {
    for (std::uint64_t at = HomeOf(hash); tags_[at] != 0; at = (at + 1) & mask_) {
      if (tags_[at] == TagOf(hash)) __builtin_prefetch(Utf8Text(parcels_[slotParcels_[at]]).data());
    }
  }

  void Prefetch(std::uint64_t hash) const override;
  bool Wants(std::uint64_t hash) const override;
  void Take(int part, std::string_view text, bool regular, std::uint64_t hash) override;
  void Forget(int part) override;
  void Passed(int part, std::string_view text, bool plainKey) override;
  // Keeps the key (UTF-8) of a row that matched no parcel number exactly when its fingerprint may
  // be a parcel number's.
  void NoteKey(PartMatches& part, std::string_view key) const;
  // The same for the key at the start of `row`, `keyLength` bytes long, whose fingerprint has
  // this hash: a short key waits among the part's waiting keys for the filter's answer.
  [[gnu::always_inline]] void WaitForFilter(PartMatches& part, std::string_view row,
                                            std::size_t keyLength, std::uint64_t printHash) const {
    if (keyLength > kWaitingKeyBytes) return KeepIfNear(part, row.substr(0, keyLength), printHash);
    prints_.Prefetch(printHash);
    WaitingKey& waiting = part.waitingKeys[part.keysPassed++ % kWaitingKeys];
    if (part.keysPassed > kWaitingKeys) {
      KeepIfNear(part, {waiting.key, waiting.length}, waiting.printHash);
    }
    waiting.printHash = printHash;
    waiting.length = static_cast<std::uint32_t>(keyLength);
    // A copy of a fixed size is a few moves, where one of the key's own size is a call.
    std::memcpy(waiting.key, row.data(),
                row.size() >= kWaitingKeyBytes ? kWaitingKeyBytes : keyLength);
  }
  [[gnu::always_inline]] void KeepIfNear(PartMatches& part, std::string_view key,
                                         std::uint64_t printHash) const {
    if (prints_.MayHold(printHash)) Keep(part, key);
  }
  // Settles the keys still waiting, once the part's scan is done.
  void SettleWaitingKeys(PartMatches& part) const;
  void Keep(PartMatches& part, std::string_view key) const;
  // The hash of the parcel number's fingerprint, which is left in `print`; 0 when it has none.
  std::uint64_t PrintHash(std::uint32_t parcel, std::string& print) const;
  // Fills the filter of the parcel numbers' fingerprints.
  void FilterPrints();
  // Finds the not-found numbers' near matches among the keys kept and the found numbers.
  void FindNearMatches(const std::vector<std::uint32_t>& notFound, ListFacts& facts) const;
  // Settles the part's matches not yet settled: drops those whose first cell is no parcel
  // number, and gives the others theirs.
  void Settle(PartMatches& part) const;

  // The bytes the lines [from, to) add to the found and the not-found report.
  void ReportBytes(std::size_t from, std::size_t to, std::size_t& found,
                   std::size_t& notFound) const;
  // Writes the lines [from, to) of both reports at the given places.
  void WriteLines(std::size_t from, std::size_t to, char* found, char* notFound) const;

  // Lines are added a batch at a time: while the caller gets the lines of one batch, which may
  // take as long as finding their parcel numbers, the batch before is taken in on a thread of its
  // own. Until that thread is done, it alone touches handedOver_ and the members from texts_ on;
  // the destructor waits for it, as they go before takingIn_ does.
  static constexpr std::size_t kBatchLines = 16384;
  LineBatch filling_;
  LineBatch handedOver_;
  std::future<void> takingIn_;

  LargeVector<char> texts_;  // of every line
  // Lines wait a few more lines for their parcel number, so that the slots they need are fetched
  // into the cache meanwhile rather than one miss after another: line i waits in waiting_[i % 8].
  static constexpr std::size_t kLookAhead = 8;
  std::array<std::pair<Parcel, std::uint64_t>, kLookAhead> waiting_{};  // and its hash
  std::size_t added_ = 0;                                               // lines added
  LargeVector<Parcel> parcels_;          // the distinct parcel numbers
  LargeVector<std::uint32_t> parcelOf_;  // the parcel number of each line
  // The open-addressed table of the parcel numbers by hash, as two arrays of the same slots: the
  // tags, so that a row whose first cell is none of them is told so with one look at a small
  // array, and the parcel numbers.
  LargeVector<std::uint16_t> tags_;
  LargeVector<std::uint32_t> slotParcels_;
  std::uint64_t mask_ = 0;
  // The scan's file and fields.
  const LenderFile* file_ = nullptr;
  std::int64_t keyField_ = 0;
  std::int64_t totalDueField_ = 0;
  PartMatches parts_[2];
  // The hashes of the parcel numbers' fingerprints, and the fingerprints of the scan's plain keys.
  PrintFilter prints_;
  bool anyPrint_ = false;  // some parcel number has a fingerprint
  KeyFingerprinter keyPrints_{'\0'};
  LargeVector<std::uint32_t> firstFound_;  // by parcel number, then one past the last: into found_
  LargeVector<FoundRow> found_;            // by parcel number, then row
};

}  // namespace ostrivel::lookup
