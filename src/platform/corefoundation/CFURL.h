// Core Foundation URLs: immutable URL texts, with the conversions between file URLs and
// file-system paths. Only the POSIX path style is supported.
#pragma once

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef const struct __CFURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum {
  kCFURLPOSIXPathStyle = 0,
  kCFURLHFSPathStyle = 1,
  kCFURLWindowsPathStyle = 2
};

CFTypeID CFURLGetTypeID(void);

// A URL from its text in UTF-8 or ASCII (other encodings give null). Bytes above 0x7F are
// percent-escaped; characters that a URL may not hold (blanks, controls, "<>\"\\^`{|}") and
// malformed percent escapes give null. A text without a scheme is resolved against baseURL
// when one is given, and stays relative otherwise.
CFURLRef CFURLCreateWithBytes(CFAllocatorRef allocator, const UInt8* URLBytes, CFIndex length,
                              CFStringEncoding encoding, CFURLRef baseURL);
CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef URLString, CFURLRef baseURL);

// File URLs ("file:///...") from paths; a relative path is taken from the working folder. A
// directory URL ends with "/".
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory);
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory);

// The path of a file URL, NUL-terminated; false for another kind of URL, a host other than
// "localhost", a path holding NUL, or a buffer that is too small. resolveAgainstBase is not
// needed here: URLs are kept absolute once made against a base.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);
// The same path as a string (without a trailing "/" except for the root), or null.
CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);

// The URL's text (not retained: valid while the URL lives).
CFStringRef CFURLGetString(CFURLRef anURL);
Boolean CFURLHasDirectoryPath(CFURLRef anURL);

// The URL with one path component more (escaped as needed), or one less.
CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef allocator, CFURLRef url, CFStringRef pathComponent,
                                               Boolean isDirectory);
CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef allocator, CFURLRef url);
// The last path component, unescaped; the empty string when there is none.
CFStringRef CFURLCopyLastPathComponent(CFURLRef url);

// Between file URLs and File Manager references; defined by the Carbon stand-in (link
// platform_carbon to use them). CFURLGetFSRef is false when the URL designates no existing
// object.
struct FSRef;
Boolean CFURLGetFSRef(CFURLRef url, struct FSRef* fsRef);
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const struct FSRef* fsRef);

#ifdef __cplusplus
}
#endif
