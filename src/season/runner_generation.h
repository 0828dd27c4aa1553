// Turns one runner slot into a newly enrolled runner: growth type, pace model, talent and
// limit, training target, traits, and empty times and histories. The caller sets serial_id,
// name, university and grade; the slot's special training is kept.
#pragma once

void generate_runner(int slot);
