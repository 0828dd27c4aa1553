#include "core/university_names.h"

#include <cstdio>

#include "core/sjis.h"
#include "core/state.h"

// Only a line ended by a newline gives a name; a byte 0xFF or the end of the file ends the
// reading, and universities without a line keep the name they had. A name longer than the
// field is cut on a character boundary.
int read_university_names() {
    FILE* fp = fopen("data/name/name_univ.txt", "r");
    if (!fp) return 0;
    char line[256];
    int length = 0;
    int university = 0;
    for (int c; university < 40 && (c = fgetc(fp)) != EOF && c != 0xFF;) {
        if (c == '\r') continue;
        if (c != '\n') {
            if (length < (int)sizeof line - 1) line[length++] = (char)c;
            continue;
        }
        line[length] = '\0';
        sjis_copy_cut(universities[university].name, line, 12);
        university++;
        length = 0;
    }
    fclose(fp);
    return 1;
}
