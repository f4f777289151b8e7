// The render entry's way out of a block that fails: the block is silence, the plug-in is out of
// its render again (the main thread's calls are the main thread's), and the next block renders.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Vst2TestFixture.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

using vst2test::Instance;
using vst2test::peak;

namespace {

// The test product, whose render fails while told to.
class FailingDsp : public TesttoneDsp {
public:
  static inline bool _fail_render = false;
  void do_process_replacing(float** out, const float** in, long nbr_frames, bool flag) override {
    if (_fail_render) throw std::runtime_error("render failed");
    TesttoneDsp::do_process_replacing(out, in, nbr_frames, flag);
  }
};

rezi::ProductDescriptor failing_product() {
  rezi::ProductDescriptor d = rezi::ProductDescriptor::use_instance();
  d.create_dsp = []() -> rezi::DspInterface* { return new FailingDsp; };
  return d;
}

AEffect* failing_entry(audioMasterCallback host) {
  static const rezi::ProductDescriptor product = failing_product();
  vst2test::make_test_bundle();
  return rezi::vst2_plugin_main(host, product);
}

class Failing : public Instance {
public:
  Failing() : Instance(failing_entry) {}
};

}  // namespace

// Blocks of 8 (the short look) and of 512, each failing between two that render a held note.
TEST(Vst2RenderEntry, FailedBlockIsSilenceAndLeavesTheRender) {
  for (const VstInt32 block : {8, 512}) {
    SCOPED_TRACE(block);
    Failing fx;
    ASSERT_NE(fx.effect(), nullptr);
    fx.start(44100, block);
    std::vector<std::vector<float>> out;
    fx.render(4 * block, block, out, {{0, 0x90, 60, 100}});
    ASSERT_GT(peak(out[0]), 0.01f);
    EXPECT_TRUE(fx.plugin().on_main_thread_outside_render());

    FailingDsp::_fail_render = true;
    std::vector<float> l(std::size_t(block), 0.5f), r(std::size_t(block), 0.5f);
    float* o[2] = {l.data(), r.data()};
    std::vector<float> il(std::size_t(block), 0.0f), ir(std::size_t(block), 0.0f);
    float* i[2] = {il.data(), ir.data()};
    fx.effect()->processReplacing(fx.effect(), i, o, block);
    FailingDsp::_fail_render = false;
    EXPECT_EQ(peak(l), 0.0f);
    EXPECT_EQ(peak(r), 0.0f);
    EXPECT_TRUE(fx.plugin().on_main_thread_outside_render());

    fx.render(4 * block, block, out);
    EXPECT_GT(peak(out[0]), 0.01f);
    EXPECT_TRUE(fx.plugin().on_main_thread_outside_render());
  }
}
