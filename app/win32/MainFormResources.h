// Resource identifiers shared by DemoCorvane.rc and the window's code.
#pragma once

#define ID_MAIN_MENU 100
#define ID_MENU_FILE_OPEN 101
#define ID_MENU_FILE_QUIT 102
