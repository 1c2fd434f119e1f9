/*
 * Builds the protected folder's access text from two fixed parts. With no user given, the
 * administrators' owner part comes before the list; with a user, that user's full-access entry is
 * appended and no owner is named.
 */
#include "base/security/ProtectedFolder.h"

namespace {

constexpr const char* kAdministratorsOwner = "O:BA";
constexpr const char* kList = "D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";

} // namespace

std::string protectedFolderDescriptor(const std::optional<std::string>& nonAdministratorUser) {
    if (!nonAdministratorUser) {
        return std::string(kAdministratorsOwner) + kList;
    }
    return std::string(kList) + "(A;OICI;FA;;;" + *nonAdministratorUser + ")";
}

std::string protectedFolderDescriptorOwnedByCreator() {
    return kList;
}
