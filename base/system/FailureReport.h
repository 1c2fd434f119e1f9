#pragma once

#include "base/failure/FailureText.h"

// The message box text for the exception being handled. Call it only inside a
// catch block.
FailureMessage describeCurrentException();

// Shows the exception being handled in one message box without owner window.
void reportCurrentException();
