/*
 * Keeps the process's recorder in an atomic, so the installer thread reads what another thread
 * set.
 */
#include "setup/engine/RunRecorder.h"

#include <atomic>

namespace {

std::atomic<RunRecorder*> processRecorder{nullptr};

} // namespace

void recordRunWith(RunRecorder* recorder) {
    processRecorder.store(recorder);
}

RunRecorder* runRecorder() {
    return processRecorder.load();
}
