// The benchmarks of a product's second edition in the same run as the first's: both editions'
// bundles bear one name and identifier, so that a host process holds one edition. The program
// runs the first edition's benchmarks, then itself again in a second process with the variable
// <env>=2 and the same arguments for the second edition's:
//
//   int main(int argc, char** argv) {
//     if (zolt_bench::second_edition("MYFX_BENCH_EDITION")) { register the second's; return run_in_temp_home(...); }
//     const std::vector<std::string> args(argv, argv + argc);
//     register the first's;
//     const int first = zolt_bench::run_in_temp_home(argc, argv, "bench_myfx");
//     const int second = zolt_bench::run_second_edition(args, "MYFX_BENCH_EDITION");
//     return first != 0 ? first : second;
//   }
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zolt_bench {

// Whether this process is the second edition's run.
inline bool second_edition(const char* env) {
  const char* edition = std::getenv(env);
  return edition != nullptr && std::strcmp(edition, "2") == 0;
}

// This program again, for the second edition, with the arguments it was given; its status.
inline int run_second_edition(const std::vector<std::string>& args, const char* env) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv(env, "2", 1);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace zolt_bench
