#include "lookup/platform/temporary_files.h"

#include <atomic>
#include <string_view>

#include "lookup/platform/full_path.h"
#include "lookup/platform/processes.h"

namespace ostrivel::lookup {
namespace {

constexpr std::string_view kKinds[] = {"new-", "old-"};

std::string_view KindText(TemporaryKind kind) { return kKinds[kind == TemporaryKind::New ? 0 : 1]; }

}  // namespace

std::string TemporaryName(const std::string& target, TemporaryKind kind) {
  static std::atomic<unsigned> counter{0};
  const std::size_t file = FileNameStart(target);
  return target.substr(0, file) + "." + target.substr(file) + "." + std::string(KindText(kind)) +
         std::to_string(CurrentProcessId()) + "-" + std::to_string(counter++);
}

}  // namespace ostrivel::lookup
