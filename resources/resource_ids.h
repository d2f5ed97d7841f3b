#pragma once
// Resource numbers shared by the .rc script and the code.

#define IDI_VORLIM 1
#define IDI_HOTKEYS 2
#define IDI_LOCK 10
#define IDI_ABOUT 11
#define IDI_SEARCH 12
#define IDI_CLOSE 13
#define IDI_FEEDBACK 14
#define IDI_VISIT 15
#define IDB_BANNER 20
#define IDB_START 21
#define IDB_STOP 22
#define IDB_BANNER_EN 23
#define IDC_LINK 30
#define IDR_GIF_FEEDBACK 40
#define IDR_GIF_SPONSOR 41
