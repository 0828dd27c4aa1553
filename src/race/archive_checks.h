// What a sound race-archive record holds: the checks the reader makes on every record it reads
// and the writer on the live tables before it writes one, so that nothing is written that a read
// would take for damage.
#pragma once

#include <cstdint>

#include "race/archive.h"

// The section count and the lengths of the MAX_SECTIONS sections of a record of this kind.
bool archive_course_is_sound(const archive_kind& kind, int32_t count, const int32_t* lengths);
bool archive_weather_is_sound(int32_t temperature, int32_t wind);
// Every record flag 0 or 1.
bool archive_trailer_is_sound(const archive_trailer& t);
// A runner row: a live row or a blank one (grade 0).
bool archive_row_is_sound(const runner_record& r);

// 1 when a record of the live course, weather, record flags and universities with these count
// runner rows would read back as sound: the checks a read makes, before the record is written.
int record_to_write_is_sound(const archive_kind& kind, const runner_record* rows, int count);
