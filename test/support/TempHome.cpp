/*
 * Points HOME and four XDG variables at a newly made folder, then hands out numbered subfolders of
 * it. init_temp_home has to run first: until then g_home is empty.
 */
#include "TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <atomic>

namespace zolt::test {

namespace {
std::string g_home;
std::atomic<int> g_counter{0};
}  // namespace

void init_temp_home() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X's in place, so templ ends
  // up holding the real name.
  std::string templ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zolt-test-XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) {
    throw std::runtime_error("zolt::test::init_temp_home : mkdtemp failed");
  }
  g_home = templ;
  setenv("HOME", g_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
  setenv("XDG_STATE_HOME", (g_home + "/.local/state").c_str(), 1);
  setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
}

void cleanup_temp_home() {
  if (!g_home.empty() && std::getenv("ZOLT_KEEP_TEST_HOME") == nullptr) {
    remove_tree(g_home);
  }
}

const std::string& temp_home() { return g_home; }

std::string make_temp_dir(const std::string& stem) {
  // The shared counter keeps equal stems apart: "skin" twice gives skin-0, then skin-1.
  std::string p = g_home + "/" + stem + "-" + std::to_string(g_counter.fetch_add(1));
  std::filesystem::create_directories(p);
  return p;
}

void remove_tree(const std::string& path) {
  std::error_code ec;
  // With ec passed, a failed removal does not throw.
  std::filesystem::remove_all(path, ec);  // remove_all does not follow symlinks
}

}  // namespace zolt::test
