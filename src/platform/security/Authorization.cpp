/*
 * Keeps a small heap record per authorization reference and decides rights from the effective user
 * id. Creating a reference or copying rights on it runs the same check, which marks the record
 * once the admin right is granted. Starting a tool needs that mark and stores the child's pid in
 * the record, and waiting for the tool consumes the pid. The caller owns the reference until it
 * frees it.
 */
#include "platform/security/Authorization.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

struct AuthorizationOpaqueRef {
  uint32_t magic = 0x5A617574;  // 'Zaut'
  // Set by ask when a non-empty set is granted; AuthorizationExecuteWithPrivileges requires it.
  // Nothing resets it during the reference's life.
  bool admin_flag = false;
  // Child not yet waited for, or -1 for none. There is one slot, so starting a second tool
  // replaces the first pid.
  pid_t tool_pid = -1;
};

namespace {

bool is_valid(AuthorizationRef ref) { return ref != nullptr && ref->magic == 0x5A617574; }

// Walks the whole set and stops at the first refusal, so the flag is set only when each item
// passed. A null or empty set succeeds without setting it, and a later attempt to start a tool is
// still denied.
OSStatus ask(AuthorizationRef ref, const AuthorizationRights* rights) {
  if (rights == nullptr) {
    return errAuthorizationSuccess;
  }
  if (rights->count > 0 && rights->items == nullptr) {
    return errAuthorizationInvalidSet;
  }
  for (uint32_t i = 0; i < rights->count; ++i) {
    const char* name = rights->items[i].name;
    if (name == nullptr || std::strcmp(name, kAuthorizationRightExecute) != 0) {
      std::fprintf(stderr, "Authorization: right \"%s\" is unknown here, denied\n", name != nullptr ? name : "");
      return errAuthorizationDenied;
    }
    if (::geteuid() != 0) {
      std::fprintf(stderr, "Authorization: \"%s\" is granted only to a process running as root, denied\n", name);
      return errAuthorizationDenied;
    }
  }
  if (rights->count > 0) {
    ref->admin_flag = true;
  }
  return errAuthorizationSuccess;
}

}  // namespace

extern "C" {

OSStatus AuthorizationCreate(const AuthorizationRights* rights, const AuthorizationEnvironment* /*environment*/,
                             AuthorizationFlags /*flags*/, AuthorizationRef* authorization) {
  AuthorizationRef ref = new (std::nothrow) AuthorizationOpaqueRef;
  if (ref == nullptr) {
    return errAuthorizationInternal;
  }
  const OSStatus err = ask(ref, rights);
  // The rights are checked even when there is nowhere to store the reference, and a refusal takes
  // precedence over the pointer error. Otherwise the reference is handed out even if the rights
  // were denied, so the caller must free it in that case too.
  if (authorization == nullptr) {
    delete ref;
    return err != errAuthorizationSuccess ? err : errAuthorizationInvalidPointer;
  }
  *authorization = ref;
  return err;
}

OSStatus AuthorizationCopyRights(AuthorizationRef authorization, const AuthorizationRights* rights,
                                 const AuthorizationEnvironment* /*environment*/, AuthorizationFlags /*flags*/,
                                 AuthorizationRights** authorizedRights) {
  // Done before the checks, so the caller sees null on the error returns as well.
  if (authorizedRights != nullptr) {
    *authorizedRights = nullptr;
  }
  if (!is_valid(authorization)) {
    return errAuthorizationInvalidRef;
  }
  if (rights == nullptr) {
    return errAuthorizationInvalidSet;
  }
  return ask(authorization, rights);
}

OSStatus AuthorizationFree(AuthorizationRef authorization, AuthorizationFlags /*flags*/) {
  if (!is_valid(authorization)) {
    return errAuthorizationInvalidRef;
  }
  authorization->magic = 0;
  delete authorization;
  return errAuthorizationSuccess;
}

OSStatus AuthorizationExecuteWithPrivileges(AuthorizationRef authorization, const char* pathToTool,
                                            AuthorizationFlags /*options*/, char* const* arguments,
                                            FILE** communicationsPipe) {
  if (!is_valid(authorization)) {
    return errAuthorizationInvalidRef;
  }
  if (pathToTool == nullptr || communicationsPipe != nullptr) {
    return errAuthorizationInvalidPointer;
  }
  if (!authorization->admin_flag) {
    return errAuthorizationDenied;
  }
  struct stat st;
  // The leading slash is tested first, so a relative name is refused without touching the file
  // system. Directories and other non-regular files fail too.
  if (pathToTool[0] != '/' || ::stat(pathToTool, &st) != 0 || !S_ISREG(st.st_mode) || ::access(pathToTool, X_OK) != 0) {
    return errAuthorizationToolExecuteFailure;
  }
  // Builds the null-ended list posix_spawn expects, with the path first: "/opt/tool" with
  // arguments {"-v", null} becomes {"/opt/tool", "-v", null}. A null arguments pointer gives just
  // the path.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(pathToTool));
  for (char* const* a = arguments; a != nullptr && *a != nullptr; ++a) {
    argv.push_back(*a);
  }
  argv.push_back(nullptr);
  // A writable array, because envp holds non-const pointers. The child gets only this variable and
  // none of the caller's environment.
  char path_env[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
  char* envp[] = {path_env, nullptr};
  pid_t pid = -1;
  // posix_spawn returns the error number itself rather than -1, so any non-zero result is a
  // failure.
  if (::posix_spawn(&pid, pathToTool, nullptr, nullptr, argv.data(), envp) != 0) {
    return errAuthorizationToolExecuteFailure;
  }
  authorization->tool_pid = pid;
  return errAuthorizationSuccess;
}

OSStatus AuthorizationWaitForTool(AuthorizationRef authorization, int* status) {
  if (!is_valid(authorization) || authorization->tool_pid <= 0) {
    return errAuthorizationInvalidRef;
  }
  int st = 0;
  pid_t got = -1;
  // A signal handled during the wait interrupts waitpid with EINTR; the child has not been
  // collected then, so the wait is repeated.
  do {
    got = ::waitpid(authorization->tool_pid, &st, 0);
  } while (got < 0 && errno == EINTR);
  // Cleared on failure too. Once the child is collected the system may reuse its pid, so a second
  // wait must get errAuthorizationInvalidRef instead of waiting on that number.
  authorization->tool_pid = -1;
  if (got < 0) {
    return errAuthorizationInternal;
  }
  if (status != nullptr) {
    *status = st;
  }
  return errAuthorizationSuccess;
}

}  // extern "C"
