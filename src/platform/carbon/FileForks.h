// File Manager fork calls: a file's data fork opened through its FSRef and read or written at
// explicit positions, backed by a POSIX file descriptor. Only the data fork exists (its name
// is empty); resource forks are not supported (errFSForkNotFound).
#pragma once

#include "platform/carbon/Files.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef SInt32 FSIORefNum;

enum {
  fsCurPerm = 0,
  fsRdPerm = 1,
  fsWrPerm = 2,
  fsRdWrPerm = 3
};

enum {
  fsAtMark = 0,
  fsFromStart = 1,
  fsFromLEOF = 2,
  fsFromMark = 3
};

enum {
  rfNumErr = -51,            // the fork reference number designates no open fork
  wrPermErr = -61,           // write on a fork opened for reading only
  errFSForkNotFound = -1409  // no fork of that name
};

OSErr FSGetDataForkName(HFSUniStr255* dataForkName);
// The data fork of a file always exists: noErr for it (fnfErr when the file is gone).
OSErr FSCreateFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName);
// fsCurPerm opens for reading and writing when allowed, else for reading. The file is never
// shortened by opening.
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permissions,
                 FSIORefNum* forkRefNum);
// eofErr when the end of the fork comes before requestCount bytes (actualCount tells how many
// arrived); wrPermErr/afpAccessDenied for a transfer the open permission does not allow.
// actualCount may be null.
OSErr FSReadFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                 void* buffer, ByteCount* actualCount);
OSErr FSWriteFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset, ByteCount requestCount,
                  const void* buffer, ByteCount* actualCount);
OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize);
OSErr FSSetForkSize(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset);
OSErr FSCloseFork(FSIORefNum forkRefNum);

// Test hook: while set (non-zero), every FSWriteFork fails with this error after writing
// nothing, and FSSetForkSize with the second error when it is non-zero.
void zolt_fork_fail_writes(OSErr writeErr, OSErr setSizeErr);

#ifdef __cplusplus
}
#endif
