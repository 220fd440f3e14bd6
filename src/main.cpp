#include "app/dynamicFiles/app_startup.h"

int main(int argc, char **argv)
{
    return ferrowin::runFerrowin(argc, argv);
}
