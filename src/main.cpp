/*
 * Entry point: hands the arguments and the app's screen list to runFerrowin.
 */
#include "app/dynamicFiles/app_startup.h"
#include "app/modules/app_modules.h"

int main(int argc, char **argv)
{
    return ferrowin::runFerrowin(argc, argv, ferrowin::appScreens());
}
