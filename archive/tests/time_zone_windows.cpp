// The archive tests' fixed time zone on Windows, through the C run-time's TZ.

#include <stdlib.h>
#include <time.h>

#include "archive_test_folder.h"

namespace ostrivel::archive::testing {

// The C run-time reads the zone from TZ as well; an empty value takes it out again.
FixedTimeZone::FixedTimeZone() {
  if (const char* zone = getenv("TZ")) previous_ = zone;
  _putenv_s("TZ", "EST5");
  _tzset();
}

FixedTimeZone::~FixedTimeZone() {
  _putenv_s("TZ", previous_ ? previous_->c_str() : "");
  _tzset();
}

}  // namespace ostrivel::archive::testing
