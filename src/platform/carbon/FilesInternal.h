// Path side of the File Manager stand-in, for the other platform stand-ins (C++ only).
#pragma once

#include "platform/carbon/Files.h"

#include <string>

namespace platform_carbon {

// A reference to the object at an absolute path, taken as it is (no link resolved, no
// normalisation beyond dropping trailing slashes). fnfErr when nothing is there.
OSErr fsref_from_path(const std::string& path, FSRef* ref);

// The path of a reference whose object is still there; fnfErr when it is gone,
// errFSBadFSRef for a record that no call made.
OSErr fsref_to_path(const FSRef* ref, std::string& path);

// The result code for a failed POSIX call's errno.
OSErr oserr_from_errno(int err);

// Folders given by path, made with all their missing parents (mode 0777 less the creation
// mask). 0 or the failure's result code.
OSErr make_folders(const std::string& path);

// UTF-16 to UTF-8 and back; unpaired surrogates and invalid bytes become U+FFFD.
std::string utf8_from_utf16(const UniChar* chars, size_t count);
// At most max_units units are written; the count written is returned.
size_t utf16_from_utf8(const std::string& text, UniChar* out, size_t max_units);

}  // namespace platform_carbon
