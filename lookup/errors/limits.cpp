// The largest lender file the lookup holds, and the failure of one beyond it.

#include "lookup/errors/limits.h"

#include <string>

namespace ostrivel::lookup {

Exception BeyondLimit(std::string_view what, std::uint64_t most, std::string_view unit) {
  return Exception(std::string(what) + " more than " + std::to_string(most) + " " +
                   std::string(unit) + ", the most this program handles");
}

}  // namespace ostrivel::lookup
