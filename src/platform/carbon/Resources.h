// Resource Manager: named resources looked up along a chain of open resource files.
//
// Backing on this platform: a resource file is a folder (for a bundle: Contents/Resources/
// <executable>.rsrc) holding one folder per resource type and in it one file per resource,
// named after the resource. A type folder is named after the type's four characters, or after
// its eight upper-case hexadecimal digits when one of them is not a printable ASCII character
// or is '/'. Names that cannot be file names (empty, ".", "..", holding '/' or NUL) are never
// found. Resource ids are not supported; only the by-name lookups are.
//
// The chain: the file opened last is the current file and the first searched; UseResFile
// chooses another current file, from which the search goes on down the chain.
#pragma once

#include "platform/carbon/Files.h"
#include "platform/carbon/MacMemory.h"
#include "platform/corefoundation/CFBundle.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef SInt16 ResFileRefNum;
typedef FourCharCode ResType;

enum {
  resNotFound = -192,   // no resource of that type and name
  resFNotFound = -193,  // no open resource file of that reference number
  mapReadErr = -199     // the resource file cannot be opened or read
};

enum { kResFileNotOpened = -1 };

// Opens a resource file and makes it the current one; kResFileNotOpened on failure.
ResFileRefNum FSOpenResFile(const FSRef* ref, SInt8 permission);
void CloseResFile(ResFileRefNum refNum);
ResFileRefNum CurResFile(void);
void UseResFile(ResFileRefNum refNum);
// The status of the last Resource Manager call.
OSErr ResError(void);

// A new handle holding the resource's bytes (the caller gives it back with ReleaseResource),
// or null with ResError set. GetNamedResource searches from the current file down the chain,
// Get1NamedResource the current file only. name is a length-prefixed string.
Handle GetNamedResource(ResType theType, ConstStringPtr name);
Handle Get1NamedResource(ResType theType, ConstStringPtr name);
void ReleaseResource(Handle theResource);

// Opens the bundle's resource file Contents/Resources/<executable>.rsrc into the chain.
ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle);
void CFBundleCloseBundleResourceMap(CFBundleRef bundle, ResFileRefNum refNum);

#ifdef __cplusplus
}
#endif
