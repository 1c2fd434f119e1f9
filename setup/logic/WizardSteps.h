#pragma once

// How the main window walks the steps of the step table: each step starts
// with a message the window sends or posts to itself, and each page step
// shows a dialog template.

// The message that starts a step; StepTable::kNone gives the end step's message.
unsigned stepMessage(int step);

// The dialog template of a page step, 0 for the final actions.
int stepDialog(int step);
