#pragma once

// Identifiers of the resources of setup.exe. Shared by the resource script
// and the code, so only preprocessor definitions live here.

#define IDI_SETUP 107
#define IDB_SIDE_PICTURE 134
// The side picture drawn for 144 and 192 DPI.
#define IDB_SIDE_PICTURE_150 170
#define IDB_SIDE_PICTURE_200 171

#define IDD_EXIT_SETUP 129
#define IDD_WELCOME 130
#define IDD_LICENSE 131
#define IDD_README 135
#define IDD_TARGET_DIRECTORY 136
#define IDD_PROGRAM_GROUP 137
#define IDD_START 138
#define IDD_FINISH 139
#define IDD_USER_INFO 143
#define IDD_PROCESS 144
#define IDD_LANGUAGE 145
#define IDD_REINSTALL 159

// The controls, whose texts the language files give.
#include "base/script/DialogControlIds.h"
