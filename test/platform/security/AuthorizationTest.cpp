// The admin right and the tool start, as root (CI) and as an ordinary user (a child process that
// gives up root before it asks).
#include "platform/security/Authorization.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

OSStatus ask_admin(AuthorizationRef ref) {
  AuthorizationItem item = {kAuthorizationRightExecute, 0, nullptr, 0};
  AuthorizationRights rights = {1, &item};
  const AuthorizationFlags flags =
      kAuthorizationFlagInteractionAllowed | kAuthorizationFlagExtendRights | kAuthorizationFlagPreAuthorize;
  return AuthorizationCopyRights(ref, &rights, nullptr, flags, nullptr);
}

// Runs a shell line as the tool; its exit status, or -1.
int run_tool(AuthorizationRef ref, const std::string& line, OSStatus* start_err = nullptr) {
  char dash_c[] = "-c";
  std::string l = line;
  char* args[] = {dash_c, l.data(), nullptr};
  const OSStatus err = AuthorizationExecuteWithPrivileges(ref, "/bin/sh", kAuthorizationFlagDefaults, args, nullptr);
  if (start_err != nullptr) {
    *start_err = err;
  }
  if (err != errAuthorizationSuccess) {
    return -1;
  }
  int status = 0;
  if (AuthorizationWaitForTool(ref, &status) != errAuthorizationSuccess || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

TEST(Authorization, RootGetsTheAdminRightAndRunsToolsInACleanEnvironment) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "the admin right is granted to root only";
  }
  AuthorizationRef ref = nullptr;
  ASSERT_EQ(AuthorizationCreate(nullptr, nullptr, kAuthorizationFlagDefaults, &ref), errAuthorizationSuccess);
  OSStatus err = 0;
  EXPECT_EQ(run_tool(ref, "exit 0", &err), -1) << "no tool before the right";
  EXPECT_EQ(err, errAuthorizationDenied);
  ASSERT_EQ(ask_admin(ref), errAuthorizationSuccess);

  EXPECT_EQ(run_tool(ref, "exit 2"), 2);
  // Nothing of the caller's environment reaches the tool.
  ::setenv("ZOLT_SECRET", "x", 1);
  EXPECT_EQ(run_tool(ref, "test -z \"$ZOLT_SECRET$HOME\""), 0);
  ::unsetenv("ZOLT_SECRET");
  // The tool runs as the caller's own user.
  const std::string out = zolt::test::make_temp_dir("auth") + "/uid";
  EXPECT_EQ(run_tool(ref, "id -u > " + out), 0);
  EXPECT_EQ(zolt::test::read_all(out), std::to_string(::geteuid()) + "\n");

  char* none[] = {nullptr};
  EXPECT_EQ(AuthorizationExecuteWithPrivileges(ref, "relative/tool", 0, none, nullptr), errAuthorizationToolExecuteFailure);
  EXPECT_EQ(AuthorizationExecuteWithPrivileges(ref, "/no/such/tool", 0, none, nullptr), errAuthorizationToolExecuteFailure);
  EXPECT_EQ(AuthorizationWaitForTool(ref, nullptr), errAuthorizationInvalidRef) << "no tool running";

  AuthorizationItem other = {"system.other", 0, nullptr, 0};
  AuthorizationRights other_rights = {1, &other};
  EXPECT_EQ(AuthorizationCopyRights(ref, &other_rights, nullptr, 0, nullptr), errAuthorizationDenied);
  EXPECT_EQ(AuthorizationFree(ref, kAuthorizationFlagDefaults), errAuthorizationSuccess);
}

TEST(Authorization, AnOrdinaryUserIsRefusedAndStartsNoTool) {
  if (::geteuid() != 0) {
    AuthorizationRef ref = nullptr;
    ASSERT_EQ(AuthorizationCreate(nullptr, nullptr, 0, &ref), errAuthorizationSuccess);
    EXPECT_EQ(ask_admin(ref), errAuthorizationDenied);
    AuthorizationFree(ref, 0);
    return;
  }
  const std::string mark = zolt::test::make_temp_dir("auth") + "/ran";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
      _exit(90);
    }
    AuthorizationRef ref = nullptr;
    if (AuthorizationCreate(nullptr, nullptr, 0, &ref) != errAuthorizationSuccess) {
      _exit(91);
    }
    const OSStatus asked = ask_admin(ref);
    OSStatus started = 0;
    run_tool(ref, "touch " + mark, &started);
    _exit(asked == errAuthorizationDenied && started == errAuthorizationDenied ? 0 : 92);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(::access(mark.c_str(), F_OK), 0) << "the tool never ran";
}

}  // namespace
