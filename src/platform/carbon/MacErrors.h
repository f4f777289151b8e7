// Result codes of the Carbon File, Folder, Alias and Memory Manager stand-ins. The values are
// the platform's own.
#pragma once

#include "platform/corefoundation/MacTypes.h"

enum {
  paramErr = -50,         // error in a parameter
  ioErr = -36,            // I/O error
  dirFulErr = -33,        // directory full
  dskFulErr = -34,        // disk full
  nsvErr = -35,           // no such volume
  bdNamErr = -37,         // bad file name
  fnOpnErr = -38,         // file not open
  eofErr = -39,           // end of file
  posErr = -40,           // position before the start of the file
  tmfoErr = -42,          // too many files open
  fnfErr = -43,           // file or folder not found
  wPrErr = -44,           // disk write-protected
  fLckdErr = -45,         // file locked
  vLckdErr = -46,         // volume locked
  fBsyErr = -47,          // file busy, or folder not empty
  dupFNErr = -48,         // the name exists already
  opWrErr = -49,          // file already open for writing
  permErr = -54,          // permission denied on open
  dirNFErr = -120,        // folder not found
  badMovErr = -122,       // move into the object's own subtree
  memFullErr = -108,      // out of memory
  nilHandleErr = -109,    // null handle
  memWZErr = -111,        // handle already disposed of
  notAFileErr = -1302,    // a folder where a file is expected
  diffVolErr = -1303,     // objects on different volumes
  errFSBadFSRef = -1401,  // the reference designates nothing usable
  errFSBadBuffer = -1403,
  errFSBadInfoBitmap = -1405,
  errFSNotAFolder = -1407,  // a file where a folder is expected
  errFSNoMoreItems = -1417,  // iteration finished
  afpAccessDenied = -5000    // no access right
};
