// The parts of one frame of the race view, shared by its files.
#pragma once

#include <cstdint>

#include "race/live/race_source.h"

void draw_race_header(const race_view& v);
void draw_race_strip(const race_view& v);
void draw_race_scene(const race_view& v);

// The altitude text "標高%d.%dm" with its minus sign written once: -0.5 m reads "標高-0.5m".
// The rise follows with its sign and decimals: "(%+.1f)" or "(%+.2f)".
void draw_altitude(int x, int y, double metres, double rise, int decimals);
// The university followed by the camera: a place of university_order or camera_university
// (-1 when neither names one).
int camera_target();

// The loop of a sub-screen shown a section a page: draws, then Left and Right turn the pages
// (with wrap-around), poll_page may act on the page (1: redraw), and leave_key returns. The
// section goes back to the first when the course has no such section.
void run_section_pages(const race_view& v, int leave_key, int32_t* section, void (*draw)(const race_view&),
                       int (*poll_page)());
