// Runs a program with its output (standard output and error together) in a file.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/TempHome.h"
#include "support/TextFile.h"

struct ProgramRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string output;
  long max_rss_kb = 0;
};

// argv[0] is the program's path; extra_env entries ("NAME=value") are added to the environment.
inline ProgramRun run_argv(std::vector<std::string> all, const std::vector<std::string>& extra_env = {}) {
  const std::string out_path = zolt::test::make_temp_dir("run") + "/output.txt";
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_store(extra_env);
  std::vector<char*> env;
  for (std::string& e : env_store) env.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  ProgramRun run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = zolt::test::read_all(out_path);
  run.max_rss_kb = usage.ru_maxrss;
  return run;
}
