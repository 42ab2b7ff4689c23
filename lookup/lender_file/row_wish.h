// What a scan of all of a lender file's rows is asked for: the rows a search wants, by the hash of
// their key field.

#pragma once

#include <cstdint>
#include <string_view>

namespace ostrivel::lookup {

// What a scan of all rows wants of them: the rows whose key field has one of some CellHash values
// (never 0).
class RowWish {
 public:
  // Asks for what Wants looks at to be brought into the cache: it is asked a few rows later.
  virtual void Prefetch(std::uint64_t hash) const = 0;
  // Whether the wish wants rows with this hash; it may bring what Take compares the row with into
  // the cache, as Take is asked a few rows later.
  virtual bool Wants(std::uint64_t hash) const = 0;
  // A wanted row's text, as LenderFile::RowText gives it, whether RegularField finds its fields,
  // and the CellHash of its key field. The text is scanned in two parts side by side when it is
  // large, 0 and 1, each on its own thread; the rows of part 0 come first.
  virtual void Take(int part, std::string_view text, bool regular, std::uint64_t hash) = 0;
  // Drops what the part took: its rows are given again.
  virtual void Forget(int part) = 0;
  // A row whose key field is not empty and whose hash the wish did not want, for a wish that looks
  // at the keys of those too. With `plainKey` the key is the row's first field and stands in
  // `text` as it is stored, from its start to the first delimiter or line break (the row may go
  // on after a line break: only that key is for the wish); else `text` is the row's as Take gets
  // it, not found regular.
  virtual void Passed(int /*part*/, std::string_view /*text*/, bool /*plainKey*/) {}

 protected:
  ~RowWish() = default;
};

}  // namespace ostrivel::lookup
