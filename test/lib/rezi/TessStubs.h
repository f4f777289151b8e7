#pragma once
// Stand-ins for the keyboard-morph modes' morpher and preset checker: the morpher keeps the last
// target and time it was given (its slot has room for 1216 values), the checker counts its
// checks.

#include "rezi/PMorpher.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/ProgramSlot.h"

namespace rezi::test {

class MorpherStub : public rezi::PMorpherCmdInterface {
public:
  MorpherStub() { target.reserve_nbr_param(1216); }
  void do_start(const rezi::ProgramSlot& prog, float time) override {
    target = prog;
    last_time = time;
    ++starts;
  }
  void do_stop() override { ++stops; }
  rezi::ProgramSlot target;
  float last_time = -1;
  int starts = 0;
  int stops = 0;
};

class CheckerStub : public rezi::PresetConsistencyInterface {
public:
  int checks = 0;

protected:
  void do_check_preset(rezi::ProgramSlot&) override { ++checks; }
};

}  // namespace rezi::test
