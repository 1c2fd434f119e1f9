#pragma once

#include <windows.h>

#include <string>

// The moves the system will carry out at the next restart, '|' between names.
std::string pendingMoves();

// Keeps the system's list of moves at restart as it was before a test.
class PendingMovesGuard {
public:
    PendingMovesGuard();
    ~PendingMovesGuard();
    PendingMovesGuard(const PendingMovesGuard&) = delete;
    PendingMovesGuard& operator=(const PendingMovesGuard&) = delete;

private:
    bool existed = false;
    DWORD type = REG_MULTI_SZ;
    std::string saved;
};
