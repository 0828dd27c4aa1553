#include "core/record_dates.h"

namespace {

int compare(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

bool after(int32_t year, const int32_t* month, const int32_t* day, const race_date& today) {
    if (year == 0) return false;
    int order = compare(year, today.year);
    if (order == 0 && month) order = compare(*month, today.month);
    if (order == 0 && day) order = compare(*day, today.day);
    return order > 0;
}

// One full date: a race_date or a best's year, month and day.
template <class Dated>
date_column of(const Dated& d) { return {&d.year, &d.month, &d.day, 1}; }
date_column years_of(const int32_t* years, int count) { return {years, nullptr, nullptr, count}; }

template <int N>
int all_dated_by(const date_column (&columns)[N], const race_date& today) {
    for (const date_column& c : columns)
        if (!column_dated_by(c, today)) return 0;
    return 1;
}

}  // namespace

int column_dated_by(const date_column& c, const race_date& today) {
    for (int i = 0; i < c.count; ++i)
        if (after(c.year[i], c.month ? c.month + i : nullptr, c.day ? c.day + i : nullptr, today)) return 0;
    return 1;
}

int runner_dated_by(const runner_record& r, const race_date& today) {
    const date_column columns[] = {
        of(r.best_5000_date),   of(r.best_10000_date),   of(r.best_half_date),
        of(r.recent_5000_date), of(r.recent_10000_date), of(r.recent_half_date),
        of(r.recent_uphill_date), of(r.recent_downhill_date),
    };
    return all_dated_by(columns, today);
}

int university_dated_by(const university_record& u, const race_date& today) {
    const date_column columns[] = {
        years_of(u.team_record_year, 3),
        years_of(u.new_year_section_records.year, MAX_SECTIONS),
        years_of(u.october_section_records.year, MAX_SECTIONS),
        years_of(u.november_section_records.year, MAX_SECTIONS),
        of(u.best_5000m), of(u.best_10000m), of(u.best_half),
        of(u.first_year_best_5000m), of(u.first_year_best_10000m), of(u.first_year_best_half),
        years_of(u.new_year_first_year_section_records.year, MAX_SECTIONS),
        years_of(u.october_first_year_section_records.year, MAX_SECTIONS),
        years_of(u.november_first_year_section_records.year, MAX_SECTIONS),
    };
    return all_dated_by(columns, today);
}
