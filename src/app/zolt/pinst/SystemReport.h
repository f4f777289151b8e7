// The report of the machine that opens the installer's log.
#pragma once

#include <string>

namespace zolt::txt::out {
class Print;
}

namespace zolt::pinst {

class SystemReport {
public:
  // Every value is 0 when its query fails.
  struct Values {
    std::string bundle_path;
    long sys_major = 0;
    long sys_minor = 0;
    long sys_patch = 0;
    long carbon = 0;
    long cpu = 0;
    long quicktime = 0;
    long fs_attr = 0;
  };

  static void query(Values& values);
  // Three empty lines, the values, the file-system attribute lines, "/*** LOG ***/".
  static void print(txt::out::Print& prt, const Values& values);

  SystemReport() = delete;
};

}  // namespace zolt::pinst
