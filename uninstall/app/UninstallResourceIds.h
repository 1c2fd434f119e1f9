#pragma once

// The uninstaller's templates, icon and controls.
#define IDI_UNINSTALL 100
#define IDD_QUESTION 101
#define IDD_PROGRESS 102

#define IDC_QUESTION_TEXT 1001
#define IDC_NO_TO_ALL 1002
#define IDC_PROGRESS_TEXT 1003
#define IDC_PROGRESS_BAR 1004
