// Basic scalar types and status codes shared by the Core Foundation and Carbon stand-ins.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef float Float32;
typedef double Float64;
// A byte, not a C++ bool: converting 256 to it gives 0, so store a comparison's result rather than
// a wide mask.
typedef unsigned char Boolean;
typedef SInt16 OSErr;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef UInt16 UniChar;
typedef UInt32 UniCharCount;
typedef UInt32 ByteCount;
// Pascal string: byte 0 holds the length and up to 255 characters follow.
typedef unsigned char Str255[256];
typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStringPtr;
typedef char* Ptr;
// Pointer to a pointer: reaching the data takes two dereferences.
typedef Ptr* Handle;
typedef long Size;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

enum { noErr = 0 };
