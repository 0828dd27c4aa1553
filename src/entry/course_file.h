// Course files of the road races: data/kukansuu/<folder>/kukansuu.txt (the section count) and
// data/hyoukousa/<folder>/NN.txt (one line per 100 m: the rise in units of 100 m), loaded into
// the live course tables; every load writes the echo file testNN.txt beside each section file.
#pragma once

// Answers 1 when the course is loaded. On a missing or unusable file it shows the file's
// message, sets game_mode to 1 and answers 0, with the tables cleared. They are cleared first
// too, so nothing of an earlier course remains; a count above 20 is taken as 20, and a count of
// 0 or less, a count file without a number, a section without steps or a step beyond
// MAX_STEP_CLIMB or MAX_STEP_FALL fails like a missing file; so does a last line without a
// newline (stored, but no step) beyond MAX_STEP_RISE. A refused section keeps its echo.
int load_course_profile(const char* folder);
