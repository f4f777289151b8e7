// Multiprocessing Services task identity and the Thread Manager's yield.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueMPTaskID* MPTaskID;

// The calling thread's task id; never null.
MPTaskID MPCurrentTaskID(void);

// Gives the processor to another ready thread; returns noErr (0).
OSErr YieldToAnyThread(void);

#ifdef __cplusplus
}
#endif
