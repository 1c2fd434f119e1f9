#include "uninstall/removal/RemovalThread.h"

void Removal::run() {
    try {
        remover.run(steps, observer);
    } catch (...) {
        // The owner throws it once the removal has finished.
        ended = std::current_exception();
    }
    observer.finished();
}
