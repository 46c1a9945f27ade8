// The read loop for the program's own files lives beside the guarded reader
// of whole files.
#pragma once

#include "core/regular_file.h"
