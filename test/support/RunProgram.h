// Runs a program with its output (standard output and error together) in a file.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TempHome.h"
#include "support/TextFile.h"

struct ProgramRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  int term_signal = 0;  // the signal that ended it, when one did
  std::string output;
  long max_rss_kb = 0;
};

// Starts the program of all[0] with its output (standard output and error) in out_path, with
// the spawn attributes given (or none); its pid, or -1.
inline pid_t spawn_with_output(std::vector<std::string>& all, char* const* env, const std::string& out_path,
                               const posix_spawnattr_t* attr_ptr) {
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, attr_ptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// argv[0] is the program's path; extra_env entries ("NAME=value") are added to the environment.
inline ProgramRun run_argv(std::vector<std::string> all, const std::vector<std::string>& extra_env = {}) {
  const std::string out_path = zolt::test::make_temp_dir("run") + "/output.txt";
  std::vector<std::string> env_store(extra_env);
  std::vector<char*> env;
  for (std::string& e : env_store) env.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(nullptr);
  ProgramRun run;
  const pid_t pid = spawn_with_output(all, env.data(), out_path, nullptr);
  if (pid < 0) return run;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.term_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.output = zolt::test::read_all(out_path);
  run.max_rss_kb = usage.ru_maxrss;
  return run;
}

// As run_argv, for a program that may run away: it runs in a process group of its own, and the
// whole group is killed once the resident memory of its processes together passes max_rss_kb or
// it has run max_seconds (killed_flag tells). max_rss_kb is the peak of that sum as sampled
// every 20 ms (or, when higher, the peak the kernel kept for the program and what it waited for).
struct BoundedRun : ProgramRun {
  bool killed_flag = false;
  double seconds = 0;
};

inline long group_rss_kb(pid_t group) {
  long total = 0;
  DIR* dir_ptr = ::opendir("/proc");
  if (dir_ptr == nullptr) return 0;
  while (const struct dirent* e_ptr = ::readdir(dir_ptr)) {
    const std::string stat = zolt::test::read_all(std::string("/proc/") + e_ptr->d_name + "/stat");
    const size_t close = stat.rfind(')');
    if (e_ptr->d_name[0] < '0' || e_ptr->d_name[0] > '9' || close == std::string::npos) continue;
    // After the name: state, parent, group, ..., the resident pages are the 22nd field after it.
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < stat.size() && fields.size() < 23) {
      const size_t end = std::min(stat.find(' ', at), stat.size());
      fields.push_back(stat.substr(at, end - at));
      at = end + 1;
    }
    if (fields.size() >= 23 && std::stol(fields[2]) == long(group)) {
      total += std::stol(fields[21]) * (::sysconf(_SC_PAGESIZE) / 1024);
    }
  }
  ::closedir(dir_ptr);
  return total;
}

inline BoundedRun run_argv_bounded(std::vector<std::string> all, long max_rss_kb, double max_seconds) {
  const std::string out_path = zolt::test::make_temp_dir("run") + "/output.txt";
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  BoundedRun run;
  const pid_t pid = spawn_with_output(all, environ, out_path, &attr);
  posix_spawnattr_destroy(&attr);
  if (pid < 0) return run;
  const auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  struct rusage usage {};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (done == pid) break;
    if (done < 0) return run;
    const long rss = group_rss_kb(pid);
    run.max_rss_kb = std::max(run.max_rss_kb, rss);
    if (!run.killed_flag && (rss > max_rss_kb || run.seconds > max_seconds)) {
      run.killed_flag = true;
      ::kill(-pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Whatever of the group is left (a child the program did not wait for).
  ::kill(-pid, SIGKILL);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.term_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.output = zolt::test::read_all(out_path);
  run.max_rss_kb = std::max(run.max_rss_kb, long(usage.ru_maxrss));
  return run;
}
