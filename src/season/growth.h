// One training step of one runner: running training toward the training target (held back by
// the floor curve, which a limit break lowers) or one special training, then the solo-running
// gain of road runners.
#pragma once

// The floor curve: K may not fall below growth_floor(J) without a limit break.
// x*x is an int product; the rest is double, truncated toward zero.
int growth_floor(int x, double limit);

// slot 0..1599. May show a message to the player and wait for Enter; when the platform ends
// during that wait, game_mode becomes 1 and the step stops there.
void grow_runner(int slot);
