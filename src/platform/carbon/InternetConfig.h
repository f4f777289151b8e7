// Internet Config: only starting, stopping and launching a URL in the user's opener.
//
// ICLaunchURL starts the opener program (by default "xdg-open", found through PATH) with the
// URL as its single argument, through posix_spawnp and never through a shell, and does not
// wait for it. The URL is the selected part of the data; it must begin with a scheme (a letter,
// then letters, digits, '+', '-' or '.', then ':'), and must hold no NUL, CR or LF; anything else
// answers icNoURLErr without starting anything.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueICInstance* ICInstance;
typedef const unsigned char* ConstStr255Param;

enum {
  icPrefNotFoundErr = -666,
  icNoURLErr = -673,
  icInternalErr = -674,
  icConfigInappropriateErr = -668
};

OSStatus ICStart(ICInstance* inst, OSType signature);
OSStatus ICStop(ICInstance inst);
// data[*selStart, *selEnd) is the URL; hint is ignored.
OSStatus ICLaunchURL(ICInstance inst, ConstStr255Param hint, const void* data, long len, long* selStart,
                     long* selEnd);

// Test and host hook: the opener program to start (null: back to "xdg-open").
void zolt_ic_set_opener(const char* program);

#ifdef __cplusplus
}
#endif
