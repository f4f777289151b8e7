// Gestalt: answers about the machine by four-character selector.
//   'sysv' gestaltSystemVersion  the system version in BCD, 0x1068
//   'pclk' gestaltProcClkSpeed   nominal processor clock in Hz, from /proc/cpuinfo ("cpu MHz");
//                                gestaltUndefSelectorErr when the machine does not tell
//   'sys1', 'sys2', 'sys3'       major, minor and patch number of the running kernel's release
//                                (uname: "6.1.0-28-amd64" gives 6, 1, 0); a number the release
//                                does not have is 0
// Every other selector answers gestaltUndefSelectorErr.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  gestaltSystemVersion = 0x73797376,  // 'sysv'
  gestaltProcClkSpeed = 0x70636C6B,   // 'pclk'
  gestaltSystemVersionMajor = 0x73797331,  // 'sys1'
  gestaltSystemVersionMinor = 0x73797332,  // 'sys2'
  gestaltSystemVersionBugFix = 0x73797333  // 'sys3'
};

enum { gestaltUndefSelectorErr = -5551 };

OSErr Gestalt(OSType selector, SInt32* response);

#ifdef __cplusplus
}
#endif
