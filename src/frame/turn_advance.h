// One turn, a third of a month: the date's event, the runners' update, weather and calendar.
#pragma once

void advance_turn();
