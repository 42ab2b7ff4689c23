// Naming temporary files, and removing those a killed run left.

#include "lookup/platform/temporary_files.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "lookup/platform/file_names.h"
#include "lookup/platform/full_path.h"
#include "lookup/platform/processes.h"

namespace ostrivel::lookup {
namespace {

// KindText picks from these by index, so their order matters; ProcessOfName accepts either.
constexpr std::string_view kKinds[] = {"new-", "old-"};

std::string_view KindText(TemporaryKind kind) { return kKinds[kind == TemporaryKind::New ? 0 : 1]; }

// The process id of a name that is "<kind><process>-<n>" after the prefix.
bool ProcessOfName(std::string_view rest, std::uint32_t& process) {
  const auto kind =
      std::ranges::find_if(kKinds, [&](std::string_view text) { return rest.starts_with(text); });
  if (kind == std::ranges::end(kKinds)) return false;
  rest.remove_prefix(kind->size());
  const char* const end = rest.data() + rest.size();
  // For an unsigned type from_chars takes no sign and fails beyond 32 bits; "new-812-3" gives 812
  // and stops at the second "-".
  const auto [afterProcess, parsed] = std::from_chars(rest.data(), end, process);
  if (parsed != std::errc() || afterProcess == end || *afterProcess != '-') return false;
  const std::string_view count(afterProcess + 1, static_cast<std::size_t>(end - afterProcess - 1));
  return !count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// For "data/out.txt" in process 812, a first call with New gives "data/.out.txt.new-812-0". Both
// kinds share the counter, atomic so that threads calling at once draw different numbers.
std::string TemporaryName(const std::string& target, TemporaryKind kind) {
  static std::atomic<unsigned> counter{0};
  const std::size_t file = FileNameStart(target);
  return target.substr(0, file) + "." + target.substr(file) + "." + std::string(KindText(kind)) +
         std::to_string(CurrentProcessId()) + "-" + std::to_string(counter++);
}

void RemoveLeftTemporaries(const std::string& target) {
  const std::size_t file = FileNameStart(target);
  const std::string folder = target.substr(0, file);
  const std::string prefix = "." + target.substr(file) + ".";
  const std::uint32_t self = CurrentProcessId();
  for (const std::string& name : NamesInFolder(folder, prefix)) {
    std::uint32_t process = 0;
    // A name of another form, such as "new-812-" with no count, is passed over and its file stays.
    if (!ProcessOfName(std::string_view(name).substr(prefix.size()), process)) continue;
    // This process is itself running, so its own id is tested apart. Its temporaries for target go
    // even while in use, so the call must come before a new one is created.
    if (process == self || !ProcessIsRunning(process)) RemoveFile(folder + name);
  }
}

}  // namespace ostrivel::lookup
