// Fame tables, data/meisei/<event>.txt: line i holds the fame of place i (at most 40 lines).
#pragma once

#include "core/records.h"

// Reads the file into out[40] (lines missing from the file give 0). Answers 0 when the file
// cannot be opened, leaving out untouched.
int read_fame_table_file(const char* path, int32_t* out);
