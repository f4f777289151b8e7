// A fake URL opener first on PATH for a scope: "xdg-open" as a script that appends its argument
// to a file, so a test reads the addresses a plug-in opened.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

namespace zolt::test {

class FakeOpener {
public:
  FakeOpener()
      : _dir(make_temp_dir("opener")),
        _out(_dir + "/urls"),
        _path(make_path(_dir, _out)),
        _env("PATH", _path.c_str()) {}

  // The next address opened, waiting up to two seconds for the opener (it runs on its own);
  // empty when none came.
  std::string wait_url() {
    std::string all;
    for (int i = 0; i < 200; ++i) {
      all = read_all(_out);
      if (all.find('\n') != std::string::npos) break;
      ::usleep(10000);
    }
    const std::size_t end = all.find('\n');
    if (end == std::string::npos) return "";
    ::unlink(_out.c_str());
    return all.substr(0, end);
  }

private:
  // Writes the script and gives the PATH with its folder first.
  static std::string make_path(const std::string& dir, const std::string& out) {
    const std::string bin = dir + "/bin";
    ::mkdir(bin.c_str(), 0755);
    write_all(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + out + "'\n");
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    return bin + ":" + (path != nullptr ? path : "/usr/bin:/bin");
  }

  std::string _dir;
  std::string _out;
  std::string _path;
  ScopedEnv _env;
};

}  // namespace zolt::test
