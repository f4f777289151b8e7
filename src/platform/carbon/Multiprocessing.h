// Multiprocessing Services task identity and the Thread Manager's yield.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueMPTaskID* MPTaskID;

// The calling thread's task id; never null.
MPTaskID MPCurrentTaskID(void);

typedef struct OpaqueMPSemaphoreID* MPSemaphoreID;
typedef struct OpaqueMPQueueID* MPQueueID;
typedef UInt32 MPSemaphoreCount;
typedef UInt32 MPTaskOptions;
typedef SInt32 Duration;
typedef OSStatus (*TaskProc)(void* parameter);

// Durations: positive in milliseconds, negative in microseconds.
enum
{
	kDurationImmediate   = 0,
	kDurationForever     = 0x7FFFFFFF,
	kDurationMillisecond = 1,
	kDurationMicrosecond = -1
};

enum
{
	kMPDeletedErr               = -29295,
	kMPTimeoutErr               = -29296,
	kMPInsufficientResourcesErr = -29298,
	kMPInvalidIDErr             = -29299
};

// Tasks are joinable threads. There is no forced termination: MPTerminateTask waits until the
// task's entry point has returned (its owner asks it to leave first) and frees the task. Inside
// a task, MPCurrentTaskID answers the id MPCreateTask gave. The stack size, queue, termination
// parameters and options are not used.
OSStatus MPCreateTask(TaskProc entryPoint, void* parameter, ByteCount stackSize, MPQueueID notifyQueue,
                      void* terminationParameter1, void* terminationParameter2, MPTaskOptions options, MPTaskID* task);
OSStatus MPTerminateTask(MPTaskID task, OSStatus terminationStatus);

// Counting semaphores; waits run against a CLOCK_MONOTONIC deadline. A signal beyond the
// maximum count is dropped (returns kMPInsufficientResourcesErr).
OSStatus MPCreateSemaphore(MPSemaphoreCount maximumValue, MPSemaphoreCount initialValue, MPSemaphoreID* semaphore);
OSStatus MPDeleteSemaphore(MPSemaphoreID semaphore);
OSStatus MPSignalSemaphore(MPSemaphoreID semaphore);
OSStatus MPWaitOnSemaphore(MPSemaphoreID semaphore, Duration timeout);

// Gives the processor to another ready thread; returns noErr (0).
OSErr YieldToAnyThread(void);

#ifdef __cplusplus
}
#endif
