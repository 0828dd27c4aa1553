// Saving and loading the whole game (save/save.dat and save/save2.dat).
#pragma once

#include <cstdint>

constexpr int64_t SAVE_FILE_BYTES = 177669081;
constexpr int64_t SAVE2_FILE_BYTES = 6400;

// Writes both files; 1, or 0 after "<file>の書き込みに失敗" with the old save left whole. A game
// that the load would refuse is not written: "save.datの書き込みに失敗" and, below it, that the
// game state is damaged. Shows "走り込み中です…" unless the holiday skip runs.
int save_game();
// Replaces the game state from the save; 1, or 0 after "<file>の読み込みに失敗" with the state
// as it was (a missing save2.dat is not a failure: growth types 0, file created). The caller
// then sets season_screen; game_mode resumes as saved.
int load_game();
// At start-up: finishes a save that a crash interrupted between replacing the old pair and
// tidying up (the whole pair found is put in place), puts the player's own files back into
// save/ and removes every file the save left behind.
void finish_interrupted_save();
// 1: save/ is replaced by one exchange of two folders where the file system allows it; 0 uses
// the two renames that serve elsewhere (tests set it to run that path).
extern int save_by_exchange;
