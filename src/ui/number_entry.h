// The one wrapper over the platform's number entry.
#pragma once

// Asks at (x, y); 1 with the number in *value, 0 on a cancel (*value untouched). An answer
// outside min..max (max + 1 on Esc, min - 1 when the program must end) is a cancel; min - 1
// also sets game_mode to 1.
int input_number_in_range(int x, int y, int max, int min, int esc_allowed, int* value);
