#pragma once

#include "rezi/PluginCmdInterface.h"

// A command surface that takes every change and does nothing with it, for tests that need a
// MIDI manager wired but do not look at the parameter changes it makes.
struct NullPluginCmd : rezi::PluginCmdInterface {
  bool is_param_free(int, int) override { return true; }
  bool reserve_param(int, int) override { return true; }
  void release_param(int, int) override {}
  bool set_param_pi(long, float, int) override { return true; }
  void set_param_host(long, float, int) override {}
  bool set_param_pi_and_host(long, float, int) override { return true; }
  void set_program_pi_and_host(const rezi::ProgramSlot&, int, bool, bool) override {}
};
