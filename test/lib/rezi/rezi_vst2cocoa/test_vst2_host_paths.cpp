// Host calls at the edges: parameter texts into small host buffers, the accumulating render,
// sample rates outside the product's range, bank images of other sizes, and the display
// refresh of a product without a GUI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "AUTestFixture.h"
#include "Vst2TestFixture.h"
#include "rezi/BankManager.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"
#include "support/Numbered.h"
#include "test_product/TesttoneBkg.h"

using vst2test::Fx;
using vst2test::Instance;
using vst2test::peak;

namespace {

// Upward zero crossings of a span: the tone's cycles.
long cycles(const std::vector<float>& v, long begin, long end) {
  long n = 0;
  for (long i = begin + 1; i < end; ++i) n += v[std::size_t(i - 1)] < 0 && v[std::size_t(i)] >= 0 ? 1 : 0;
  return n;
}

// The test product without a serialiser (its bank chunk is the bank image) and without a GUI.
class BareDsp : public TesttoneDsp {
public:
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
};

// The test product's descriptor with that DSP and no GUI.
rezi::ProductDescriptor bare_product() {
  rezi::ProductDescriptor d = rezi::ProductDescriptor::use_instance();
  d.create_dsp = []() -> rezi::DspInterface* {
    auto* dsp = new BareDsp;
    dsp->set_gated(true);
    return dsp;
  };
  d.create_gui = nullptr;
  return d;
}

AEffect* bare_entry(audioMasterCallback host) {
  static const rezi::ProductDescriptor product = bare_product();
  vst2test::make_test_bundle();
  return rezi::vst2_plugin_main(host, product);
}

class Bare : public Instance {
public:
  Bare() : Instance(bare_entry) {}
};

rezi::BankManager bank_of(int nbr_prog, int nbr_param, float value) {
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(nbr_param);
    for (int i = 0; i < nbr_param; ++i) slot.set_param(i, value);
    slot.set_name(zolt::test::numbered("B", p).c_str());
    bank.store(p, slot);
  }
  return bank;
}

std::vector<uint8_t> image_of(const rezi::BankManager& bank) {
  std::vector<uint8_t> bytes(std::size_t(bank.get_object_size()));
  bank.write_to_memory(bytes.data());
  return bytes;
}

long count(const std::vector<vst2test::Heard>& heard, VstInt32 opcode) {
  long n = 0;
  for (const auto& h : heard) n += h.opcode == opcode ? 1 : 0;
  return n;
}

}  // namespace

// Each parameter text reaches the host's buffer as the text and its zero, nothing after it: a
// buffer of exactly that many bytes (the interface's 8 + 1 for short texts) is enough.
TEST(Vst2HostPaths, ParameterTextsWriteTheTextAndItsZeroOnly) {
  Fx fx;
  ASSERT_NE(fx.effect(), nullptr);
  long short_texts = 0;
  EXPECT_EQ(vst2test::parameter_text_fault(fx, short_texts), "");
  EXPECT_GT(short_texts, 4);
}

// The accumulating entry adds the block into what the outputs hold.
TEST(Vst2HostPaths, AccumulatingProcessAddsIntoTheOutputs) {
  Fx a, b;
  ASSERT_NE(b.effect()->process, nullptr);
  a.start(44100, 256);
  b.start(44100, 256);
  std::vector<std::vector<float>> want;
  a.render(4096, 256, want, {{300, 0x90, 60, 100}, {3000, 0x80, 60, 0}});
  ASSERT_GT(peak(want[0]), 0.1f);
  std::vector<float> l(4096, 0.25f), r(4096, -0.5f);
  for (long pos = 0; pos < 4096; pos += 256) {
    vst2test::EventList evs(1);
    if (pos == 256) {
      evs.set(0, 0x90, 60, 100, 300 - 256);
      evs.send(b.effect());
    } else if (pos == 2816) {
      evs.set(0, 0x80, 60, 0, 3000 - 2816);
      evs.send(b.effect());
    }
    float* o[2] = {l.data() + pos, r.data() + pos};
    b.effect()->process(b.effect(), nullptr, o, 256);
  }
  for (std::size_t i = 0; i < 4096; ++i) {
    ASSERT_EQ(l[i], want[0][i] + 0.25f) << i;
    ASSERT_EQ(r[i], want[1][i] - 0.5f) << i;
  }
}

// A VST 2 plug-in cannot refuse a rate: one outside the product's range (22050 to 192000 Hz)
// is the host's, and the DSP runs at the nearest rate it supports, the tone at its pitch there
// (632.4 Hz in the first factory program); a rate that is no positive number is ignored.
TEST(Vst2HostPaths, SampleRatesOutsideTheProductsRangeRunAtTheNearestOne) {
  const struct {
    float rate;
    float host;  // what the plug-in then reports
    float dsp;   // what its DSP runs at
  } cases[] = {{1.0f, 1.0f, 22050.0f},           {22049.0f, 22049.0f, 22050.0f}, {192001.0f, 192001.0f, 192000.0f},
               {1e7f, 1e7f, 192000.0f},          {-44100.0f, 44100.0f, 44100.0f}, {NAN, 44100.0f, 44100.0f},
               {INFINITY, 44100.0f, 44100.0f},   {22050.0f, 22050.0f, 22050.0f}, {192000.0f, 192000.0f, 192000.0f}};
  const std::vector<Fx::Midi> held = {{0, 0x90, 69, 100}};
  for (const auto& c : cases) {
    Fx fx;
    fx.start(44100, 512);
    fx.call(effSetSampleRate, 0, 0, nullptr, c.rate);
    EXPECT_EQ(fx.plugin().getSampleRate(), c.host) << c.rate;
    std::vector<std::vector<float>> out;
    fx.render(44100, 512, out, held);
    ASSERT_GT(peak(out[0]), 0.1f) << c.rate;
    const double hz = double(cycles(out[0], 512, 44100)) * c.dsp / (44100.0 - 512.0);
    EXPECT_NEAR(hz, 632.4, 5.0) << c.rate;
  }
}

// A bank image of another program count replaces the bank copy and the host's program count; one
// whose programs carry more values than the product has parameters is refused.
TEST(Vst2HostPaths, BankImagesOfOtherSizes) {
  for (int nbr_prog : {1, 3, 40}) {
    Bare fx;
    ASSERT_NE(fx.effect(), nullptr);
    fx.start();
    fx.call(effSetProgram, 0, 1);
    std::vector<uint8_t> bytes = image_of(bank_of(nbr_prog, 4, 0.625f));
    EXPECT_EQ(fx.call(effSetChunk, 0, VstIntPtr(bytes.size()), bytes.data()), 1) << nbr_prog;
    EXPECT_EQ(fx.effect()->numPrograms, nbr_prog);
    EXPECT_EQ(fx.call(effGetProgram), nbr_prog > 1 ? 1 : 0);
    char name[kVstMaxProgNameLen + 1];
    EXPECT_EQ(fx.call(effGetProgramNameIndexed, nbr_prog - 1, 0, name), 1);
    EXPECT_EQ(std::string(name), zolt::test::numbered("B", nbr_prog - 1));
    EXPECT_EQ(fx.call(effGetProgramNameIndexed, nbr_prog, 0, name), 0);
    fx.call(effSetProgram, 0, nbr_prog - 1);
    EXPECT_EQ(fx.call(effGetProgram), nbr_prog - 1);
    fx.call(effSetProgram, 0, nbr_prog);  // beyond the new count
    EXPECT_EQ(fx.call(effGetProgram), nbr_prog - 1);
    EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 0), 0.625f);
    const std::vector<uint8_t> saved = fx.chunk(false);
    ASSERT_GT(saved.size(), 8u);  // the bank's image after the plug-in's id
    rezi::BankManager back(0);
    ASSERT_EQ(back.read_from_memory(saved.data() + 8, int64_t(saved.size()) - 8), 0);
    EXPECT_EQ(back.get_nbr_prog(), nbr_prog);
    std::vector<std::vector<float>> out;
    fx.render(4096, 512, out, {{100, 0x90, 60, 100}});
    EXPECT_GT(peak(out[0]), 0.01f) << nbr_prog;
  }
  // Programs of five values for a product of four parameters, and a bank with no program.
  for (const rezi::BankManager& bad : {bank_of(2, 5, 0.625f), bank_of(3, 8, 0.625f), rezi::BankManager(0)}) {
    Bare fx;
    fx.effect()->setParameter(fx.effect(), 1, 0.6f);
    const std::vector<float> before = fx.params();
    const std::vector<uint8_t> chunk_before = fx.chunk(false);
    std::vector<uint8_t> bytes = image_of(bad);
    EXPECT_EQ(fx.call(effSetChunk, 0, VstIntPtr(bytes.size()), bytes.data()), 0);
    EXPECT_EQ(fx.effect()->numPrograms, 2);
    EXPECT_EQ(fx.params(), before);
    EXPECT_EQ(fx.chunk(false), chunk_before);
  }
}

// Without a GUI the host refreshes its display after each change it hears of, on the main
// thread, also for changes made on another thread.
TEST(Vst2HostPaths, UpdateDisplayWithoutAGui) {
  Bare fx;
  ASSERT_NE(fx.effect(), nullptr);
  EXPECT_EQ(fx.effect()->flags & effFlagsHasEditor, 0);
  EXPECT_EQ(fx.plugin().use_gui(), nullptr);
  rezi::HostDspInterface& dsp_host = *fx.plugin().use_dsp()->get_host();
  fx.heard().clear();
  EXPECT_TRUE(dsp_host.set_param(0, 0.25f, 150));
  ASSERT_EQ(fx.heard().size(), 3u);
  EXPECT_EQ(fx.heard()[0].opcode, audioMasterBeginEdit);
  EXPECT_EQ(fx.heard()[1].opcode, audioMasterAutomate);
  EXPECT_EQ(fx.heard()[2].opcode, audioMasterUpdateDisplay);
  fx.heard().clear();
  std::thread audio([&]() { dsp_host.set_param(1, 0.75f, 150); });
  audio.join();
  EXPECT_TRUE(fx.heard().empty());
  vst2test::pump();
  EXPECT_EQ(count(fx.heard(), audioMasterAutomate), 1);
  EXPECT_EQ(count(fx.heard(), audioMasterUpdateDisplay), 1);
  EXPECT_FLOAT_EQ(fx.effect()->getParameter(fx.effect(), 1), 0.75f);
  // Host automation is not echoed; a program chosen by the host refreshes the display once.
  fx.heard().clear();
  fx.effect()->setParameter(fx.effect(), 2, 0.5f);
  EXPECT_TRUE(fx.heard().empty());
  fx.call(effSetProgram, 0, 1);
  EXPECT_EQ(count(fx.heard(), audioMasterUpdateDisplay), 1);
  EXPECT_EQ(count(fx.heard(), audioMasterAutomate), 0);
}

// A bank handed to the adapter on the main thread (as the meta-patch loader and the GUI do) is
// taken by the render thread; the host hears of the change on the main thread, not from the
// render call.
TEST(Vst2HostPaths, BankTakenByTheRenderThreadRefreshesTheDisplayOnTheMainThread) {
  Bare fx;
  ASSERT_NE(fx.effect(), nullptr);
  rezi::DspInterface& dsp = *fx.plugin().use_dsp();
  const rezi::BankManager bank = bank_of(fx.effect()->numPrograms, dsp.get_nbr_param(), 0.5f);
  dsp.get_host()->update_bank(bank);
  fx.heard().clear();
  std::vector<float> l(256), r(256);
  std::thread audio([&]() {
    float* o[2] = {l.data(), r.data()};
    fx.effect()->processReplacing(fx.effect(), nullptr, o, 256);
  });
  audio.join();
  EXPECT_EQ(count(fx.heard(), audioMasterUpdateDisplay), 0);
  vst2test::pump();
  EXPECT_EQ(count(fx.heard(), audioMasterUpdateDisplay), 1);
}
