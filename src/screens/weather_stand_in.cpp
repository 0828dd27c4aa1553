// Stand-in until the past-weather viewer is built.
#include "screens/utility_screens.h"
#include "ui/stand_in_screen.h"

void run_weather_viewer() { run_stand_in_screen("過去天候確認"); }
