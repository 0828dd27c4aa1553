// data/name/name_univ.txt: line i is the name of university i.
#pragma once

// Reads the names into universities[i].name; 0 when the file is missing.
int read_university_names();
