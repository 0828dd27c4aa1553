#include "race/archive_checks.h"

#include <cstring>

#include "core/record_ranges.h"
#include "core/state.h"

// The November qualifier is run on the track: its record carries whatever course stood, so
// only the ranges are checked there. Every other record holds the course its race was run on.
static bool carries_its_course(const archive_kind& kind) {
    return &kind != &archive_kinds[ARCHIVE_NOVEMBER_QUALIFIER];
}

bool archive_course_is_sound(const archive_kind& kind, int32_t count, const int32_t* lengths) {
    const int least = carries_its_course(kind) ? 1 : 0;
    if (count < least || count > MAX_SECTIONS) return false;
    for (int s = 0; s < MAX_SECTIONS; ++s) {
        const int shortest = s < count ? least : 0;
        if (lengths[s] < shortest || lengths[s] > MAX_STEPS) return false;
    }
    return true;
}

bool archive_weather_is_sound(int32_t temperature, int32_t wind) {
    return temperature >= TEMP_MILD && temperature <= TEMP_FREEZING && wind >= WIND_CALM &&
           wind <= WIND_STORM;
}

bool archive_trailer_is_sound(const archive_trailer& t) {
    if (t.new_course_record_flag != 0 && t.new_course_record_flag != 1) return false;
    for (int flag : t.new_section_record_flags)
        if (flag != 0 && flag != 1) return false;
    return true;
}

// A row or university (university_in_range) the game could not have written is damage. The save
// holds the archive copies and refuses what the live tables could not hold, so nothing less may
// come in here.
bool archive_row_is_sound(const runner_record& r) { return runner_in_range(r, 0); }

int record_to_write_is_sound(const archive_kind& kind, const runner_record* rows, int count) {
    archive_trailer trailer;
    trailer.new_course_record_flag = new_course_record_flag;
    memcpy(trailer.new_section_record_flags, new_section_record_flags, sizeof trailer.new_section_record_flags);
    if (!archive_course_is_sound(kind, course_section_count, course_section_lengths) ||
        !course_rises_in_range(course_elevation_steps, MAX_SECTIONS, MAX_STEPS) ||
        !archive_weather_is_sound(temperature_class, wind_class) || !archive_trailer_is_sound(trailer))
        return 0;
    for (int i = 0; i < count; ++i)
        if (!archive_row_is_sound(rows[i])) return 0;
    for (const university_record& u : universities)
        if (!university_in_range(u)) return 0;
    return 1;
}
