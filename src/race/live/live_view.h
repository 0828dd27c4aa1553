// The live ekidens and their replays: one view, one loop and two sub-screens over a race source
// (race_source.h). The race functions run the loop over the live source after the simulation;
// the replays run the same loop over the archived source.
#pragma once

#include "race/live/race_source.h"

// The view as a race is first shown: clock 0, paused, no fixed point, the camera on the leader.
// Speed, step, 2-D/3-D, zoom, camera side and the fixed-point list stay as the player left them.
void start_race_view();

// Plays the race from race_clock as it stands until the player leaves (the leave button or
// Enter, confirmed when the source asks) or the window closes (game_mode 1).
void run_live_race_loop(const race_view& v);

// One whole frame at race_clock: header, team positions, the 3-D scene or the 2-D strip, the
// start banner; then the flip.
void draw_ekiden_view(const race_view& v);

// Where every team is at race_clock: team_distance, team_section, team_altitude,
// team_step_rise, view_2d_team_offset, the order and places, the finished teams. The standings
// read these as the last frame left them.
void locate_teams(const race_view& v);
// The runner slot of team u in section s as the last locate_teams found it (the first slot in
// slot order), or -1.
int runner_of_team(int u, int s);

// The modal sub-screens of keys E and R.
void show_section_entries(const race_view& v);
void show_standings(const race_view& v);

// Held Up and Down step the playback speed (-9 to +9), Space toggles the pause, each accepted
// step followed by 200 ms; shared with the New Year qualifier's strip playback.
void change_speed_and_pause();
// Held Right and Left move race_clock by 60 s, with Shift by 600 s and with Ctrl by 3600 s (both
// steps when both are held), within 0 to 360000, each step followed by 200 ms; shared likewise.
void seek_by_held_keys();

// "本当にイベントを終了してよろしいですか？": 1 leave, 0 back to the race (also 1 when the window
// closes, game_mode then being 1).
int confirm_end_of_event();
