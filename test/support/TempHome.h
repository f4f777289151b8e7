#pragma once
// Every test executable runs with HOME and the XDG base directories pointing into a fresh
// temporary folder, removed at exit, so no test ever touches the real home.

#include <string>

namespace zolt::test {

// The temporary home of this test process (HOME).
const std::string& temp_home();

// A fresh, empty folder under the temporary home; the name is made unique.
std::string make_temp_dir(const std::string& stem = "t");

// Removes a folder tree (never follows symbolic links).
void remove_tree(const std::string& path);

}  // namespace zolt::test
