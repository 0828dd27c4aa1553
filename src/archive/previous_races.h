// The previous-race menu and the archive browsers it opens.
#pragma once

void run_previous_races_screen();
