// Stand-in until the graduates browser is built.
#include "ui/stand_in_screen.h"
#include "screens/utility_screens.h"

void run_graduates_screen() { run_stand_in_screen("卒業生表示"); }
