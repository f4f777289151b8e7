// An instance whose bundle cannot be found, then one whose bundle has no factory bank: their own
// process, since a bundle once known stays known.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AUTestFixture.h"
#include "rezi/BankManager.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_mac/VarMac.h"

using autest::find_in_log;
using autest::read_log;
using autest::Unit;

namespace {

// A render of 64 frames that reaches the component itself (on the calling thread), into two
// channels holding 0.5: its result, the flags and what the channels hold afterwards.
struct OwnRender {
  OSStatus result = -1;
  AudioUnitRenderActionFlags flags = 0;
  std::vector<float> l = std::vector<float>(64, 0.5f);
  std::vector<float> r = std::vector<float>(64, 0.5f);
};

OwnRender render_own(Unit& u) {
  OwnRender run;
  AUOutputElement* out = u.dev().GetOutput(0);
  out->AllocateBuffer(64);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 64 * 4, run.l.data()};
  list->mBuffers[1] = {1, 64 * 4, run.r.data()};
  if (!out->PrepareBuffers(*list, 64)) return run;
  AudioTimeStamp ts{};
  run.result = u.dev().Render(run.flags, ts, 64);
  return run;
}

long count_in_log(const std::string& log, const std::string& text, long from) {
  long n = 0;
  for (long pos = find_in_log(log, text, from); pos >= 0; pos = find_in_log(log, text, pos + 1)) ++n;
  return n;
}

}  // namespace

TEST(AULifecycle, MissingBundleIsLoggedAsFailureAndInitialisationFails) {
  Unit u(false);
  const std::string log = read_log();
  const long panic = find_in_log(log, "PANIC\tBundle path search failed !");
  const long error = find_in_log(log, "ERROR\truntime_error catched in AUComImpl::AUComImpl : 'Bundle path search failed !'");
  ASSERT_GE(panic, 0);
  EXPECT_GT(error, panic);
  EXPECT_LT(find_in_log(log, "AUComImpl::AUComImpl OK.", error), 0);
  EXPECT_GE(find_in_log(log, "AUComImpl::AUComImpl failed.", error), 0);
  EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(u.dev().get_construction_state(), 1);

  // A render reaching the component without a DSP gives flagged silence, not the old samples.
  const OwnRender run = render_own(u);
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
  EXPECT_EQ(autest::rms(run.l, 0, 64) + autest::rms(run.r, 0, 64), 0.0);
}

// Without its factory bank the instance cannot initialise: every initialisation says so, each
// main-thread call tries again, and the render thread never initialises.
TEST(AULifecycle, MissingFactoryBankFailsEachInitialisationAndRenderNeverInitialises) {
  autest::make_bundle("Testtone.component", "com.Zolt Werks.Testtone.Macho.Bundle", false);
  Unit u(false);
  const long before = count_in_log(read_log(), "AUComImpl::Initialize entry...", 0);
  // The format call initialises first, fails, and is refused.
  const CAStreamBasicDescription fmt(44100, 2, false);
  EXPECT_NE(AudioUnitSetProperty(u.au(), kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &fmt,
                                 sizeof(fmt)), 0);
  EXPECT_EQ(u.dev().get_construction_state(), 1);
  EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
  EXPECT_EQ(u.dev().get_construction_state(), 1);
  const long tries = count_in_log(read_log(), "AUComImpl::Initialize entry...", 0) - before;
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(count_in_log(read_log(), "AUComImpl::Initialize OK.", 0), 0);

  // The host's render is refused; the component's render on the audio thread gives flagged
  // silence and initialises nothing.
  AudioBufferList list{};
  list.mNumberBuffers = 1;
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  EXPECT_EQ(AudioUnitRender(u.au(), &flags, &ts, 0, 64, &list), kAudioUnitErr_Uninitialized);
  OwnRender run;
  std::thread audio([&]() {
    run = render_own(u);
    u.dev().HandleMidiEvent(0x90, 0, 60, 100, 0);
  });
  audio.join();
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
  EXPECT_EQ(autest::rms(run.l, 0, 64) + autest::rms(run.r, 0, 64), 0.0);
  EXPECT_EQ(count_in_log(read_log(), "AUComImpl::Initialize entry...", 0) - before, tries);
  EXPECT_EQ(u.dev().get_construction_state(), 1);

  // The next main-thread call tries again.
  UInt32 size = 0;
  Boolean writable = false;
  AudioUnitGetPropertyInfo(u.au(), kMusicDeviceProperty_InstrumentCount, kAudioUnitScope_Global, 0, &size, &writable);
  EXPECT_EQ(count_in_log(read_log(), "AUComImpl::Initialize entry...", 0) - before, tries + 1);
}

// The factory bank read and applied, read but holding no program, or unreadable: each is told
// in the log as it is. A bank without programs leaves an instance that initialises and plays;
// an unreadable one an instance that refuses to initialise and renders flagged silence. The
// process keeps the first bundle it finds: each case writes its bank there.
TEST(AULifecycle, FactoryBankEmptyOrUnreadableIsLoggedAsSuch) {
  const std::string good_bank = autest::make_bundle("Banked.component", "com.zoltwerks.test.Banked", true) +
                                "/Contents/Resources/static_presets.zwpb";
  autest::make_bundle("Testtone.component", "com.Zolt Werks.Testtone.Macho.Bundle", false);
  { Unit probe(false); }
  const std::string bank_path = sys::VarMac::use_instance().get_plugin_path() + "/Contents/Resources/static_presets.zwpb";
  const std::string failed = "ERROR\tAUComImpl : load_bank_from_rsc failed.";
  const std::string empty = "AUComImpl : the factory bank holds no program.";
  enum Bank { GOOD, EMPTY, DAMAGED };
  const struct {
    const char* what;
    Bank bank;
  } cases[] = {{"good", GOOD}, {"empty", EMPTY}, {"damaged", DAMAGED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bank == GOOD) {
      std::filesystem::copy_file(good_bank, bank_path, std::filesystem::copy_options::overwrite_existing);
    } else if (c.bank == EMPTY) {
      ASSERT_EQ(rezi::ZwpbFileOp::save_bank(bank_path.c_str(), rezi::BankManager(0)), 0);
    } else {
      std::ofstream(bank_path, std::ios::binary | std::ios::trunc) << "ZWPBnot a bank at all";
    }
    const std::string log_before = read_log();
    const long from = long(std::count(log_before.begin(), log_before.end(), '\n'));
    Unit u(false);
    const OSStatus init = u.init();
    const std::string log = read_log();
    EXPECT_EQ(find_in_log(log, failed, from) >= 0, c.bank == DAMAGED);
    EXPECT_EQ(find_in_log(log, empty, from) >= 0, c.bank == EMPTY);
    if (c.bank == DAMAGED) {
      EXPECT_NE(init, 0);
      EXPECT_EQ(AudioUnitInitialize(u.au()), kAudioUnitErr_FailedInitialization);
      const OwnRender run = render_own(u);
      EXPECT_EQ(run.result, 0);
      EXPECT_NE(run.flags & kAudioUnitRenderAction_OutputIsSilence, 0u);
      EXPECT_EQ(autest::rms(run.l, 0, 64) + autest::rms(run.r, 0, 64), 0.0);
      continue;
    }
    ASSERT_EQ(init, 0);
    EXPECT_GE(find_in_log(log, "AUComImpl::Initialize OK.", from), 0);
    std::vector<std::vector<float>> out;
    ASSERT_EQ(u.render(4096, 512, out, {{0, 0x90, 69, 100}}), 0);
    EXPECT_GT(autest::rms(out[0], 1024, 4096), 0.01);
    // The good bank's first program is the instance's; without one the DSP's defaults stay.
    if (c.bank == GOOD) {
      for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(u.dsp().get_param_ref(i).get_val_norm(), autest::FACTORY[0][i]) << i;
      }
    }
  }
  std::filesystem::remove(bank_path);
}
