// Core Foundation bundles over folders in the macOS bundle layout:
//
//   Name.ext/Contents/Info.plist          CFBundleIdentifier, CFBundleExecutable, ...
//   Name.ext/Contents/MacOS/<executable>  a shared object
//   Name.ext/Contents/Resources/...
//   Name.ext/Contents/Frameworks/...
//
// The bundles of the process are found from the shared objects it has loaded: a loaded object
// at X.ext/Contents/MacOS/<file> belongs to the bundle X.ext. Bundles are kept for the life of
// the process; the Get calls hand out references that the caller does not release.
#pragma once

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __CFBundle* CFBundleRef;

CFTypeID CFBundleGetTypeID(void);

// The bundle of the main executable: the bundle that holds it when it lies in a bundle's
// Contents/MacOS folder, else the folder that holds it.
CFBundleRef CFBundleGetMainBundle(void);
// A bundle of the process (a loaded one, or one made by CFBundleCreate) with that identifier;
// null when there is none.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// The bundle at a folder URL (the same object for the same folder); null when the folder does
// not exist. The caller releases it.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);

// Null when the bundle's Info.plist has no such entry.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
// A string entry of the bundle's Info.plist (entries of other kinds give null).
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

// The caller releases the URLs.
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
CFURLRef CFBundleCopyPrivateFrameworksURL(CFBundleRef bundle);
// Null when the bundle names no executable or it does not exist.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
// Contents/Resources[/subDirName]/resourceName[.resourceType]; null when there is no such file.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName);
// The files of Contents/Resources[/subDirName] ending in ".resourceType" (every file for a null
// or empty type), as file URLs sorted by name; an empty array when there are none, null for
// no bundle.
CFArrayRef CFBundleCopyResourceURLsOfType(CFBundleRef bundle, CFStringRef resourceType, CFStringRef subDirName);

// dlopen of the executable (local symbols); true when it is loaded.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
void CFBundleUnloadExecutable(CFBundleRef bundle);
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

#ifdef __cplusplus
}
#endif
