// The words and number formats every screen shows the same way.
#pragma once

// "%3d分%02d秒" of whole seconds (59940, no time, shows 999分00秒).
void draw_minutes_seconds(int x, int y, unsigned colour, int font, int seconds);

// The letter of a trait value (0 to 99): S from 97, A from 80, B from 60, C from 40, D from 20,
// else E.
const char* trait_letter(int value);
// The letter of an ability grade index (0 S to 5 E); "?" outside.
const char* ability_letter(int grade_index);
// The weather words of the entry screens and the season header.
const char* temperature_word(int temperature_class_value);
const char* wind_word(int wind_class_value);

// A time in seconds of a race clock, truncated toward zero to whole seconds as every result
// shows it; a value outside the int range (a damaged record) is held to it, NaN gives 0.
int whole_seconds(double seconds);
// Whole seconds of a time a result shows, from 0 up to the no-time mark (360001), which also
// stands for every value beyond it, below 0 or not a number.
int shown_whole_seconds(double seconds);
