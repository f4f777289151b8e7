#pragma once
// A stage of the DSP (the filter, the distortion) alone on a stub DSP's parameters, for its tests.

#include <gtest/gtest.h>

#include <memory>

#include "lib/rezi/mod/StubDsp.h"

namespace gaspwell_test {

// The stage registered on its own stub at 44.1 kHz, in its default state, its buffers cleared.
template <class Stage>
struct StageRig {
  rezi::test::StubDsp dsp;
  std::unique_ptr<Stage> stage = std::make_unique<Stage>();

  StageRig() {
    EXPECT_EQ(stage->init(dsp), 0);
    stage->set_sample_freq(44100);
    stage->set_default_state();
    stage->clear_buffers();
  }
  void set(int index, double val) { dsp.use_param(index).set_val(val); }
};

}  // namespace gaspwell_test
