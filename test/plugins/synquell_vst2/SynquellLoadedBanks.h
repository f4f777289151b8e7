// Bank files for the meta-patch map, and the host's side of a run that asks for each in turn
// while its render thread sends the program changes.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"

namespace synqbanks {

// Longer than a short string holds in place: a copy of it would allocate.
inline std::string loaded_name(int k) { return "Loaded meta-patch bank " + std::to_string(k); }

// n copies of bank in dir, the first program of copy k named loaded_name(k); their paths, or
// fewer when one cannot be written.
inline std::vector<std::string> write_banks(const std::string& dir, rezi::BankManager bank, int n) {
  std::vector<std::string> paths;
  for (int k = 0; k < n && bank.get_nbr_prog() > 0; ++k) {
    bank[0].set_name(loaded_name(k).c_str());
    const std::string path = dir + "/bank" + std::to_string(k) + ".fbt";
    if (rezi::ZwpbFileOp::save_bank(path.c_str(), bank) != 0) break;
    paths.push_back(path);
  }
  return paths;
}

// Each of the n banks asked for twice in turn (program takes its number for the render thread to
// send); after each, the host's main loop runs (pass) until current() names the bank's first
// program, a second at most.
inline void ask_each_twice(int n, std::atomic<int>& program, const std::function<void()>& pass,
                           const std::function<std::string()>& current) {
  for (int step = 0; step < 2 * n; ++step) {
    const std::string want = loaded_name(step % n);
    program.store(step % n);
    bool loaded = false;
    for (int i = 0; i < 500 && !loaded; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      pass();
      loaded = current() == want;
    }
    EXPECT_TRUE(loaded) << want;
  }
}

}  // namespace synqbanks
