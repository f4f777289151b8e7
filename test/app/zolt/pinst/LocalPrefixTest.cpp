// The packages unpacked into the project-local prefix (scripts/local-debs.sh) bring the
// installer's script engine: every shared object there, and the installer linked to them, finds
// each library it needs on this machine, so the installer starts on a fresh one.
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(ZOLT_LOCAL_ROOT) && defined(ZOLT_PINST_APP)

namespace {

namespace fs = std::filesystem;

bool is_elf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

TEST(LocalPrefixTest, EverySharedObjectResolves) {
  std::vector<std::string> objects = { ZOLT_PINST_APP };
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(ZOLT_LOCAL_ROOT)) {
    const std::string name = e.path().filename().string();
    // The files themselves: a header package's links point at libraries it does not carry.
    if (!e.is_symlink() && e.is_regular_file() && name.find(".so") != std::string::npos && is_elf(e.path())) {
      objects.push_back(e.path().string());
    }
  }
  ASSERT_GE(objects.size(), 2u) << "nothing unpacked in " << ZOLT_LOCAL_ROOT;
  for (const std::string& o : objects) {
    const ProgramRun r = run_argv({ "/usr/bin/ldd", o });
    EXPECT_EQ(r.status, 0) << o << "\n" << r.output;
    EXPECT_EQ(r.output.find("not found"), std::string::npos) << o << "\n" << r.output;
  }
}

}  // namespace

#endif
