// The archive tests' fixed time zone on POSIX systems.

#include <stdlib.h>
#include <time.h>

#include "archive_test_folder.h"

namespace ostrivel::archive::testing {

FixedTimeZone::FixedTimeZone() {
  if (const char* zone = getenv("TZ")) previous_ = zone;
  setenv("TZ", "EST5", 1);
  tzset();
}

FixedTimeZone::~FixedTimeZone() {
  if (previous_) {
    setenv("TZ", previous_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace ostrivel::archive::testing
