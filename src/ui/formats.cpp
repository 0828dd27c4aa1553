// The words and number formats every screen shows the same way.
#include "ui/formats.h"

#include "core/runner_potentials.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"

void draw_minutes_seconds(int x, int y, unsigned colour, int font, int seconds) {
    plat_draw_formatted(x, y, colour, font, "%3d分%02d秒", seconds / 60, seconds % 60);
}

// Maps the value to a grade index with trait_letter_index and reuses ability_letter, so traits and
// abilities share letters and the "?" fallback.
const char* trait_letter(int value) { return ability_letter(trait_letter_index(value)); }

const char* ability_letter(int grade_index) {
    // Guards the grade_letters lookup against indices outside 0..5.
    if (grade_index < 0 || grade_index > 5) return "?";
    return grade_letters[grade_index];
}

const char* temperature_word(int value) {
    // Any value other than 1..4, including 0 and negatives, reads as 適温; wind_word likewise falls
    // back to 無風.
    switch (value) {
    case 1: return "小暑";
    case 2: return "中暑";
    case 3: return "酷暑";
    case 4: return "極寒";
    default: return "適温";
    }
}

const char* wind_word(int value) {
    switch (value) {
    case 1: return "弱風";
    case 2: return "中風";
    case 3: return "強風";
    case 4: return "暴風";
    default: return "無風";
    }
}

int whole_seconds(double seconds) { return saturating_int(seconds); }

// The range test is false for NaN, so NaN becomes NO_TIME. A time of 12.9 gives 12, and any value
// from NO_TIME_D up gives NO_TIME.
int shown_whole_seconds(double seconds) { return seconds >= 0 && seconds < NO_TIME_D ? (int)seconds : NO_TIME; }
