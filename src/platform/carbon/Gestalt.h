// Gestalt: answers about the machine by four-character selector.
//   'sysv' gestaltSystemVersion  the system version in BCD, 0x1068
//   'pclk' gestaltProcClkSpeed   nominal processor clock in Hz, from /proc/cpuinfo ("cpu MHz");
//                                gestaltUndefSelectorErr when the machine does not tell
// Every other selector answers gestaltUndefSelectorErr.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  gestaltSystemVersion = 0x73797376,  // 'sysv'
  gestaltProcClkSpeed = 0x70636C6B    // 'pclk'
};

enum { gestaltUndefSelectorErr = -5551 };

OSErr Gestalt(OSType selector, SInt32* response);

#ifdef __cplusplus
}
#endif
