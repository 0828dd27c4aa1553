// The race functions of the three ekidens, called by the turn advance on their dates after the
// entry screens have set the entries: simulate once per turn (event_done), store results,
// records, archive, fatigue, seeds and fame, then hand over to the live view.
#pragma once

void run_new_year_ekiden();
void run_october_ekiden();
void run_november_ekiden();
