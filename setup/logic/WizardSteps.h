#pragma once

// How the main window walks the steps of the step table: each step starts
// with a message the window sends or posts to itself.

// The message that starts a step; StepTable::kNone gives the end step's message.
unsigned stepMessage(int step);
