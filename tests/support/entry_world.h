// Course files for the entry tests: a folder with its count and sections of flat steps.
#pragma once

#include <cstdio>
#include <string>

#include "support/headless_script.h"

inline void write_flat_course(const TempDir& dir, const char* folder, int sections, int steps = 50) {
    dir.write(std::string("data/kukansuu/") + folder + "/kukansuu.txt", std::to_string(sections) + "\n");
    std::string lines;
    for (int i = 0; i < steps; i++) lines += "0\n";
    for (int s = 1; s <= sections; s++) {
        char name[64];
        snprintf(name, sizeof name, "data/hyoukousa/%s/%02d.txt", folder, s);
        dir.write(name, lines);
    }
}
