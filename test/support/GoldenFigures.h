// Figures of a render kept in a small text file beside the test (one number a line, "#" lines
// for comments), and compared with it within a tolerance: |figure - stored| <= rel * |stored| +
// abs. With the environment variable named by write_switch set, the file is written instead;
// after an intended change of sound, write it again and commit it with the change.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zolt::test {

inline void expect_golden_figures(const std::string& path, const std::vector<double>& figures, double rel, double abs,
                                  const char* write_switch, const std::string& comment = "") {
  if (std::getenv(write_switch) != nullptr) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    if (!comment.empty()) std::fprintf(f, "# %s\n", comment.c_str());
    for (double v : figures) std::fprintf(f, "%.6e\n", v);
    std::fclose(f);
    return;
  }
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr) << path << " is missing; write it with " << write_switch << "=1";
  char line[256];
  std::vector<double> ref;
  while (std::fgets(line, sizeof(line), f) != nullptr) {
    if (line[0] != '#') ref.push_back(std::strtod(line, nullptr));
  }
  std::fclose(f);
  ASSERT_EQ(ref.size(), figures.size()) << path;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    EXPECT_NEAR(figures[i], ref[i], rel * std::fabs(ref[i]) + abs) << path << " figure " << i;
  }
}

}  // namespace zolt::test
