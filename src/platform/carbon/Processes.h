// Process Manager: the current process and its application file.
#pragma once

#include "platform/carbon/Files.h"

#ifdef __cplusplus
extern "C" {
#endif

struct ProcessSerialNumber {
  UInt32 highLongOfPSN;
  UInt32 lowLongOfPSN;
};
typedef struct ProcessSerialNumber ProcessSerialNumber;
typedef ProcessSerialNumber* ProcessSerialNumberPtr;

enum {
  kNoProcess = 0,
  kSystemProcess = 1,
  kCurrentProcess = 2
};

enum { procNotFound = -600 };

struct ProcessInfoRec {
  UInt32 processInfoLength;  // set by the caller to sizeof(ProcessInfoRec)
  StringPtr processName;     // null, or 32 bytes for a Pascal string
  ProcessSerialNumber processNumber;
  UInt32 processType;
  OSType processSignature;
  UInt32 processMode;
  Ptr processLocation;
  UInt32 processSize;
  UInt32 processFreeMem;
  ProcessSerialNumber processLauncher;
  UInt32 processLaunchDate;
  UInt32 processActiveTime;
  FSRef* processAppRef;  // null, or where the application's reference goes
};
typedef struct ProcessInfoRec ProcessInfoRec;
typedef ProcessInfoRec* ProcessInfoRecPtr;

// {0, kCurrentProcess}.
OSErr GetCurrentProcess(ProcessSerialNumber* PSN);

// The current process is the only one and is in front already: noErr for it, procNotFound for
// any other.
OSErr SetFrontProcess(const ProcessSerialNumber* PSN);

// Only the current process is known (procNotFound otherwise). The application is the running
// executable, or its bundle folder when the executable lies in a bundle's Contents/MacOS.
// paramErr when processInfoLength does not match.
OSErr GetProcessInformation(const ProcessSerialNumber* PSN, ProcessInfoRec* info);

#ifdef __cplusplus
}
#endif
