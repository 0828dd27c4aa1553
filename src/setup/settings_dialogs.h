// The dialogs of the MENU screen that change a setting (each writes its settings file at once)
// and the quit dialog.
#pragma once

void run_coach_rating_dialog();
void run_special_training_effect_dialog();
void run_window_mode_dialog();
void run_limit_facing_index_dialog();
void run_provisional_limit_dialog();
void run_injury_recovery_dialog();
void run_injury_setting_dialog();
void run_growth_type_dialog();
// In season "本当に終了" saves the game first; a failed save is reported and the game goes on.
void run_quit_dialog();
