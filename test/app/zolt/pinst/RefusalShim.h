// A shim over the plain file calls of the privileged operations (rename, mkdir, remove, fchmod,
// and their descriptor-relative forms mkdirat, renameat, unlinkat, openat making a file):
// on paths below the chosen folder they fail as refused (EACCES), as they would for a user
// without the rights there; everything else goes to the C library. The tests run as root, where
// nothing is ever refused.
#pragma once

#include <string>

namespace zolt::pinst::test {

// Empty: nothing refused. Set before the threads that make the calls start.
void set_refused_folder(const std::string& folder);

}  // namespace zolt::pinst::test
