// The game's calendar (thirds of a month, 36 turns a year) and the weather of each turn.
#pragma once

// Sets the first date of a new game (year 1, April, early third) and draws its weather.
void start_calendar();
// Moves the date one third on and draws the weather of the new turn.
void advance_calendar();
// 1 on the late third of December of MAX_GAME_YEAR: the calendar ends there, and no turn is
// played from it, so no year a save holds passes its bound.
int calendar_at_its_end();
// Draws temperature_class for current_month and then wind_class (two plat_random(99) draws).
void draw_turn_weather();
