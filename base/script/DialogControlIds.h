#pragma once

// Identifiers of the controls of the setup's dialogs, where the texts of the
// language files go (DialogTexts.h). Shared by the setup's resource script
// and the code, so only preprocessor definitions live here.

// Controls that several templates share. Statics that the code never
// addresses, such as the separator and the icon, have no identifier.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define IDC_BACK 1000
#define IDC_RESUME 1000
#define IDC_EXIT 1001
#define IDC_NEXT 1003
#define IDC_EDIT 1005
#define IDC_BROWSE 1006
#define IDC_TEXT1 1009
#define IDC_TEXT2 1010
#define IDC_TEXT3 1011
#define IDC_TEXT4 1012
#define IDC_TEXT5 1013
#define IDC_TEXT7 1015
#define IDC_LIST 1017
#define IDC_FINISH 1018
#define IDC_VIEW_README 1020
#define IDC_RUN_APPLICATION 1021
#define IDC_EDIT2 1030
#define IDC_EDIT3 1031
#define IDC_PROGRESS 1032
#define IDC_STATUS 1033
#define IDC_REQUIRED_SPACE 1037
#define IDC_AVAILABLE_SPACE 1038
#define IDC_SIDE_PICTURE 1040
#define IDC_REINSTALL_CANCEL 1056
#define IDC_REINSTALL_YES 1059
#define IDC_REINSTALL_NO 1060

// The system's own identifiers, which the templates give their Cancel, Yes
// and No buttons, so that Esc and the keyboard work as in any dialog:
// IDCANCEL, IDYES and IDNO of winuser.h, by value.
#define IDC_CANCEL_BUTTON 2
#define IDC_YES_BUTTON 6
#define IDC_NO_BUTTON 7
