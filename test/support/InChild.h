// Work run in a child process of the test, for what this process must not do itself (open
// another edition of a bundle whose name and identifier it has open already).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/TempHome.h"

namespace zolt::test {

// What work returned in the child; empty when it returned nothing or the child failed.
inline std::string in_child(const std::function<std::string()>& work) {
  const std::string path = make_temp_dir("child") + "/out";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string out = work();
    std::ofstream(path, std::ios::binary) << out;
    std::_Exit(out.empty() ? 1 : 0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace zolt::test
