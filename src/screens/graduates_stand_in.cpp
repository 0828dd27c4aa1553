// Stand-in until the graduates browser is built.
#include "screens/utility_screens.h"
#include "ui/stand_in_screen.h"

void run_graduates_screen() { run_stand_in_screen("卒業生表示"); }
