// The course pages: one page design over the live course (the current event) or over the
// archive copy (the race being viewed). The show_ pages wait for 戻る; the draw_ pages only
// draw and flip. Every caller redraws its own screen afterwards.
#pragma once

void draw_qualifier_course();
void show_qualifier_course();
void draw_student_half_course();
void show_student_half_course();
void draw_ekiden_course();
void show_ekiden_course();
void draw_archived_qualifier_course();
void draw_archived_student_half_course();
void draw_archived_ekiden_course();
void show_archived_ekiden_course();

// The wait of a course page: nothing held, then something held, then a click on 戻る
// (0, 18)-(50, 34). A closing window sets game_mode to 1; it returns at once in that mode.
void wait_course_page_back();

// The text page of a course without course files (track meets, the November qualifier):
// "戻る" and one line, then the same wait.
void show_text_course_page(int x, int y, const char* text);
