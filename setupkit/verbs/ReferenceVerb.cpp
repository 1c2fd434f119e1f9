/*
 * Prints the reference document for the reference verb, and accepts no arguments.
 */
#include "setupkit/reference/ReferenceDocument.h"
#include "setupkit/verbs/Usage.h"
#include "setupkit/verbs/Verbs.h"

int runReference(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (!arguments.empty()) {
        err << "setupkit reference: unexpected argument \"" << arguments.front() << "\"\n" << usageLine("reference");
        return kCouldNotRun;
    }
    out << referenceDocument();
    return 0;
}
