// Resource identifiers shared by DemoCorvane.rc and the window's code.
#pragma once

// The lowest icon id is the one Explorer shows for the program.
#define ID_APP_ICON 1
#define ID_MAIN_MENU 100
#define ID_MENU_FILE_OPEN 101
#define ID_MENU_FILE_QUIT 102
