// A core file that breaks each rule of the core's includes once, for the check's own test.

#pragma once

#include <string>

#include "lookup/tests/temp_folder.h"
#include "lookup/run/window.h"
#include "archive/archive_step.h"
#include "archive/tests/zip_writer.h"
#include "cli/options.h"
#include "lookup/text/utf_text.h"
#include "local.inc"
