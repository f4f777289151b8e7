// Authorization Services: asking for a right and starting a tool with it.
//
// Here no password is ever asked, kept or logged: the one right known, "system.privilege.admin",
// is granted when the process already runs as root (effective user 0) and refused otherwise
// (errAuthorizationDenied, with a line on standard error). A tool is started without a shell,
// with a clean environment, as the calling process's own user: never with more rights than the
// caller has. The caller waits for it with AuthorizationWaitForTool.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t AuthorizationFlags;
typedef struct AuthorizationOpaqueRef* AuthorizationRef;

typedef struct {
  const char* name;
  size_t valueLength;
  void* value;
  uint32_t flags;
} AuthorizationItem;

typedef struct {
  uint32_t count;
  AuthorizationItem* items;
} AuthorizationItemSet;

typedef AuthorizationItemSet AuthorizationRights;
typedef AuthorizationItemSet AuthorizationEnvironment;

enum {
  errAuthorizationSuccess = 0,
  errAuthorizationInvalidSet = -60001,
  errAuthorizationInvalidRef = -60002,
  errAuthorizationInvalidTag = -60003,
  errAuthorizationInvalidPointer = -60004,
  errAuthorizationDenied = -60005,
  errAuthorizationCanceled = -60006,
  errAuthorizationInteractionNotAllowed = -60007,
  errAuthorizationInternal = -60008,
  errAuthorizationExternalizeNotAllowed = -60009,
  errAuthorizationInternalizeNotAllowed = -60010,
  errAuthorizationInvalidFlags = -60011,
  errAuthorizationToolExecuteFailure = -60031,
  errAuthorizationToolEnvironmentError = -60032,
  errAuthorizationBadAddress = -60033
};

enum {
  kAuthorizationFlagDefaults = 0,
  kAuthorizationFlagInteractionAllowed = 1u << 0,
  kAuthorizationFlagExtendRights = 1u << 1,
  kAuthorizationFlagPartialRights = 1u << 2,
  kAuthorizationFlagDestroyRights = 1u << 3,
  kAuthorizationFlagPreAuthorize = 1u << 4
};

#define kAuthorizationRightExecute "system.privilege.admin"

// A new reference; the rights given, when any, are asked for as AuthorizationCopyRights does.
OSStatus AuthorizationCreate(const AuthorizationRights* rights, const AuthorizationEnvironment* environment,
                             AuthorizationFlags flags, AuthorizationRef* authorization);

// Asks for every right of the set on the reference: all granted, or errAuthorizationDenied (a
// right other than the admin right, or not root). authorizedRights, when not null, gets null:
// no copy of the rights is made.
OSStatus AuthorizationCopyRights(AuthorizationRef authorization, const AuthorizationRights* rights,
                                 const AuthorizationEnvironment* environment, AuthorizationFlags flags,
                                 AuthorizationRights** authorizedRights);

OSStatus AuthorizationFree(AuthorizationRef authorization, AuthorizationFlags flags);

// Starts the tool (an absolute path to an executable file) with the arguments (a null-ended
// list, the tool's path being its program name) on a reference that holds the admin right:
// errAuthorizationDenied without it, errAuthorizationToolExecuteFailure when the tool cannot be
// started. No communication pipe is offered (communicationsPipe must be null).
OSStatus AuthorizationExecuteWithPrivileges(AuthorizationRef authorization, const char* pathToTool,
                                            AuthorizationFlags options, char* const* arguments,
                                            FILE** communicationsPipe);

// Waits for the last tool the reference started; status as waitpid gives it. errAuthorizationInvalidRef
// when no tool is running for it.
OSStatus AuthorizationWaitForTool(AuthorizationRef authorization, int* status);

#ifdef __cplusplus
}
#endif
