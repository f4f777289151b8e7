// Classic file records (FSSpec). Here a record made from a full path designates the path
// by a slot of a process-wide table (the slot never changes once given), so that a panel can
// start in the folder it names; the record holds no volume or folder number of a real disk.
#pragma once

#include "platform/carbon/Files.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef const unsigned char* ConstStr255Param;

// Only the full-path form: volume 0, folder 0 and an absolute path as a length-prefixed string.
// The record is filled whenever the name is one; fnfErr when nothing is at the path
// (the record still designates it), bdNamErr for a name that is not an absolute path,
// paramErr for any other volume or folder.
OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* fss);

#ifdef __cplusplus
}

#include <string>

namespace platform_carbon {

// The path a record from FSMakeFSSpec designates; paramErr for any other record.
OSErr fsspec_to_path(const FSSpec* fss, std::string& path);

}  // namespace platform_carbon
#endif
