#pragma once

// Window messages of the main window's steps and the dialogs' results. The
// numbers are fixed: pages, threads and the main window agree on them.
enum : unsigned {
    MSG_RESUME = 1025,
    MSG_END = 1026,
    MSG_START = 1027,
    MSG_NEXT = 1028,
    MSG_BACK = 1029,
    MSG_SHOW_LANGUAGE = 1030,
    MSG_SHOW_WELCOME = 1031,
    MSG_SHOW_LICENSE = 1032,
    MSG_SHOW_TARGET_DIRECTORY = 1033,
    MSG_SHOW_PROGRAM_GROUP = 1034,
    MSG_SHOW_START = 1035,
    MSG_SHOW_PROCESS = 1036,
    MSG_SHOW_README = 1037,
    MSG_SHOW_USER_INFO = 1038,
    MSG_SHOW_FINISH = 1039,
    MSG_FINAL_ACTIONS = 1041,
    MSG_REINSTALL_YES = 1045,
    MSG_REINSTALL_NO = 1046,
    MSG_REINSTALL_CANCEL = 1047,
    MSG_INSTALL_DONE = 1048,
    MSG_RUN_APPLICATION = 1049,
};
