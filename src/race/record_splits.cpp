/*
 * Fills the shared record-split buffers with the 100 m split times behind the standing section and
 * course records of an ekiden. It walks the event's all.dat archive backwards, starting from the
 * race before the newest. Each record's trailer is read first, and a full record is loaded only
 * when it set a record still being sought. From that record the section winner's splits or the
 * winning team's segment times are copied, along with year, grade and names, all cut to the record
 * name size.
 */
#include "race/record_splits.h"

#include <cstring>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/sjis.h"
#include "core/state.h"
#include "plat.h"
#include "race/archive.h"
#include "race/archive_reader.h"

// Names read from an archive are bounded by their field, whether or not they hold a NUL.
static void copy_name(char* out, const char* name, int field_bytes) {
    // strnlen stops at the field's end when no NUL is present. sjis_cut_length then trims the name
    // to at most RECORD_NAME_BYTES - 1 bytes, leaving room for the terminator.
    const int n = sjis_cut_length(name, (int)strnlen(name, field_bytes), RECORD_NAME_BYTES - 1);
    memcpy(out, name, n);
    out[n] = 0;
}

// All five section buffers are zeroed at the start of every search, so a section with no earlier
// record shows no splits.
static void clear_section_splits() {
    memset(section_record_splits, 0, sizeof section_record_splits);
    memset(section_record_split_years, 0, sizeof section_record_split_years);
    memset(section_record_split_grades, 0, sizeof section_record_split_grades);
    memset(section_record_split_runner_names, 0, sizeof section_record_split_runner_names);
    memset(section_record_split_university_names, 0, sizeof section_record_split_university_names);
}

// This is cleared only when the course record is not searched for or not found.
static void clear_course_splits() {
    memset(course_record_splits, 0, sizeof course_record_splits);
    course_record_split_year = 0;
    memset(course_record_split_university, 0, sizeof course_record_split_university);
}

// The section winner of that race holds the record it set.
static void take_section_holder(const road_event& event, int s, int year) {
    // In the loaded record, the section's holder is the runner who ran section s and placed 0 in
    // it. His splits are taken from his grade at that time, and only the first such runner is
    // used.
    for (const runner_record& r : record_search_runners) {
        if (history_entry(r, r.*event.history) != s || history_place(r, r.*event.history) != 0)
            continue;
        memcpy(section_record_splits[s], r.split_times[r.grade - 1], sizeof section_record_splits[s]);
        section_record_split_years[s] = year;
        section_record_split_grades[s] = r.grade;
        copy_name(section_record_split_runner_names[s], r.name, sizeof r.name);
        copy_name(section_record_split_university_names[s], record_search_universities[r.university].name,
                  RECORD_NAME_BYTES);
        return;
    }
}

// The course holder is the university ranked 0 in that record's team history. Its segment times
// are copied for each section of the current course.
static void take_course_holder(const road_event& event, int year) {
    for (const university_record& u : record_search_universities) {
        if ((u.*event.team_history).rank[0] != 0) continue;
        for (int s = 0; s < course_section_count; ++s)
            memcpy(course_record_splits[s], u.segment_times[s], sizeof course_record_splits[s]);
        course_record_split_year = year;
        copy_name(course_record_split_university, u.name, sizeof u.name);
        return;
    }
}

static void draw_search_message() {
    plat_clear_screen();
    plat_draw_text(100, 372, "大会記録・区間記録の100mごとのタイムを検索するために走り込み中です…",
                   grey(), font_normal);
    plat_flip_screen();
}

// Walks the records before the newest one, newest first, reading each trailer and only the
// records that hold a section or course record still looked for, so the cost stays with the
// sections, not with the length of the archive.
int search_record_splits(const road_event& event) {
    // Before the event's split-search year, nothing is read and both buffers are left empty.
    const archive_kind& kind = archive_kinds[event.archive];
    clear_section_splits();
    if (current_year < event.split_search_year) {
        clear_course_splits();
        return 1;
    }
    draw_search_message();
    const int64_t records = archive_record_count(kind, ARCHIVE_ALL);
    if (records < 0) {
        char path[260];
        archive_path(path, sizeof path, kind, ARCHIVE_ALL);
        show_read_failure(path);
        game_mode = MODE_QUIT;
        return 0;
    }
    bool section_open[MAX_SECTIONS] = {};
    int open_count = 0;
    for (int s = 0; s < course_section_count; ++s, ++open_count) section_open[s] = true;
    bool course_open = true;
    // Starts at records - 2 to skip the race just archived. Example: with 5 records, k runs 3, 2,
    // 1, 0. The walk stops early once every section and the course are found. A read failure ends
    // the walk but keeps what was already found.
    for (int64_t k = records - 2; k >= 0 && (open_count > 0 || course_open); --k) {
        archive_trailer trailer;
        if (!read_archive_trailer(kind, ARCHIVE_ALL, k, &trailer)) break;
        // Only a record whose trailer flags a record still open is loaded in full. Most iterations
        // therefore cost one trailer read.
        bool wanted = course_open && trailer.new_course_record_flag == 1;
        for (int s = 0; s < course_section_count; ++s)
            wanted = wanted || (section_open[s] && trailer.new_section_record_flags[s] == 1);
        if (wanted) {
            archive_header header;
            if (!read_archive_record(kind, ARCHIVE_ALL, k, &header, record_search_runners,
                                     record_search_universities, nullptr))
                break;
            for (int s = 0; s < course_section_count; ++s) {
                if (!section_open[s] || trailer.new_section_record_flags[s] != 1) continue;
                take_section_holder(event, s, header.year);
                section_open[s] = false;
                --open_count;
            }
            if (course_open && trailer.new_course_record_flag == 1) {
                take_course_holder(event, header.year);
                course_open = false;
            }
        }
        // Processing messages on each step keeps the window responsive during a long walk, and a
        // quit request ends the search with 0.
        if (plat_process_messages() == -1) {
            game_mode = MODE_QUIT;
            return 0;
        }
    }
    // Buffers left from another ekiden would compare this race with the wrong record.
    if (course_open) clear_course_splits();
    return 1;
}
