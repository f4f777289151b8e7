// Alias Manager: a record that designates a file-system object and can be stored as bytes.
//
// Here the record holds the object's absolute path with its device and inode numbers, so equal
// records designate the same object. Resolving finds the object by its path; wasChanged tells
// whether what is there now has other device and inode numbers. Relative origins (fromFile) are
// accepted and not used.
#pragma once

#include "platform/carbon/Files.h"
#include "platform/carbon/MacMemory.h"

#ifdef __cplusplus
extern "C" {
#endif

struct AliasRecord {
  OSType userType;
  UInt16 aliasSize;  // the whole record's size in bytes
};
typedef struct AliasRecord AliasRecord;
typedef AliasRecord* AliasPtr;
typedef AliasPtr* AliasHandle;

// A new record for target in a new handle (the caller disposes of it with DisposeHandle).
// fnfErr when target designates nothing.
OSErr FSNewAlias(const FSRef* fromFile, const FSRef* target, AliasHandle* inAlias);

// The object that a record designates. The record is checked against its handle's size:
// a record that is not one of ours, or damaged, gives paramErr; fnfErr when nothing is at the
// recorded path any more. wasChanged may be null.
OSErr FSResolveAlias(const FSRef* fromFile, AliasHandle alias, FSRef* target, Boolean* wasChanged);

// The record's size in bytes (its handle's size).
Size GetAliasSize(AliasHandle alias);

#ifdef __cplusplus
}
#endif
