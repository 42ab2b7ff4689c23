#include "lookup/platform/temporary_files.h"

#include <atomic>

#include "lookup/platform/full_path.h"
#include "lookup/platform/processes.h"

namespace ostrivel::lookup {

std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::size_t file = FileNameStart(target);
  return target.substr(0, file) + "." + target.substr(file) + ".new-" +
         std::to_string(CurrentProcessId()) + "-" + std::to_string(counter++);
}

}  // namespace ostrivel::lookup
