/*
 * Drives the preset store and load manager against a bank of twelve programs and a host that
 * records each bank it is sent. The fixture gives the programs distinct names, so a test can tell
 * which ones a call replaced, and the length of host.sent shows whether the call informed the
 * host. Stores and renames are expected to send the bank, loads are not. One test connects a real
 * TesttoneDsp to pass the current program both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHost.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/PresetStLdMgr.h"
#include "support/BankHost.h"
#include "support/Numbered.h"
#include "test_product/TesttoneDsp.h"

namespace {

using zolt::test::BankHost;

// Extra byte k holds k + 1, so byte 99 of a 100-byte slot reads 100; values wrap beyond 255. Each
// parameter gets the same value v.
rezi::ProgramSlot make_prog(const char* name, float v, long nbr_extra, int nbr_param = 4) {
  rezi::ProgramSlot p;
  p.set_name(name);
  p.set_nbr_param(nbr_param);
  for (int i = 0; i < nbr_param; ++i) p.set_param(i, v);
  p.set_extra_byte_size(nbr_extra);
  for (long k = 0; k < nbr_extra; ++k) p.set_extra_byte(k, (unsigned char)(k + 1));
  return p;
}

class StLd : public testing::Test {
protected:
  void SetUp() override {
    bank.set_nbr_prog(12);
    // Program i starts with the value 0.1 × (i mod 10) and 80 extra bytes, so P5 holds 0.5.
    for (int i = 0; i < 12; ++i) bank[i] = make_prog(zolt::test::numbered("P", i).c_str(), 0.1f * float(i % 10), 80);
    mgr.set_bank_man(bank);
    mgr.set_host(host);
  }
  rezi::BankManager bank{12};
  BankHost host;
  rezi::PresetStLdMgr mgr;
};

}  // namespace

// Without force only the target program changes, and its neighbour keeps 80 extra bytes. With
// force the slot's extra data spreads to the whole bank, while the other programs keep their names
// and parameters.
TEST_F(StLd, StoreOneProgramWithAndWithoutForce) {
  const rezi::ProgramSlot slot = make_prog("New", 0.9f, 100);
  mgr.store(3, slot, false);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_STREQ(bank[3].get_name(), "New");
  EXPECT_EQ(bank[4].get_extra_byte_size(), 80);
  EXPECT_STREQ(host.sent[0][3].get_name(), "New");

  mgr.store(3, slot, true);
  ASSERT_EQ(host.sent.size(), 2u);
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(bank[i].get_extra_byte_size(), 100) << i;
    EXPECT_EQ(bank[i].get_extra_byte(99), 100);
  }
  EXPECT_STREQ(bank[5].get_name(), "P5");
  EXPECT_FLOAT_EQ(bank[5].get_param(0), 0.5f);

  // A slot without extra data, stored with force, strips it from every program.
  mgr.store(0, make_prog("Bare", 0.2f, 0), true);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(bank[i].get_extra_byte_size(), 0) << i;
}

// Whole-bank copies walk only the programs both banks hold.
TEST_F(StLd, BankCopiesAreLimitedToTheSmallerBank) {
  rezi::BankManager out(12);
  mgr.load(out);
  EXPECT_TRUE(host.sent.empty());
  for (int i = 0; i < 12; ++i) EXPECT_STREQ(out[i].get_name(), bank[i].get_name());

  rezi::BankManager small(3);
  mgr.load(small);
  EXPECT_STREQ(small[2].get_name(), "P2");
  for (int i = 0; i < 3; ++i) small[i].set_name("S");
  mgr.store(small);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_STREQ(bank[2].get_name(), "S");
  EXPECT_STREQ(bank[3].get_name(), "P3");

  // The larger source must not grow the bank: programs 12 to 19 are left out.
  rezi::BankManager big(20);
  for (int i = 0; i < 20; ++i) big[i].set_name("B");
  mgr.store(big);
  EXPECT_EQ(bank.get_nbr_prog(), 12);
  EXPECT_STREQ(bank[11].get_name(), "B");
}

TEST_F(StLd, RenameKeeps63CharactersAndSendsTheBank) {
  mgr.set_preset_name(0, std::string(80, 'n').c_str());
  EXPECT_EQ(std::string(bank[0].get_name()), std::string(63, 'n'));
  EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(StLd, CurrentProgramGoesToAndComesFromTheDsp) {
  TesttoneDsp dsp;
  // Allocated with new and not deleted here, because the DSP's destructor deletes its host.
  dsp.set_host(*new zolt::test::RecordingHost);
  ASSERT_EQ(dsp.init(), 0);
  mgr.set_dsp(dsp);
  // Needs init() to have run, since that registers the parameters counted here.
  mgr.set_cur_program(make_prog("Sound", 0.3f, 0, dsp.get_nbr_param()));
  EXPECT_EQ(dsp.get_program_name(), "Sound");
  EXPECT_FLOAT_EQ(dsp.use_param(1).get_val_norm(), 0.3f);
  rezi::ProgramSlot got;
  mgr.get_cur_program(got);
  EXPECT_STREQ(got.get_name(), "Sound");
  ASSERT_EQ(got.get_nbr_param(), dsp.get_nbr_param());
  EXPECT_FLOAT_EQ(got.get_param(1), 0.3f);
}

TEST(PresetStLdData, StartsWithNoPresetAndNoGlide) {
  rezi::PresetStLdData d(12);
  EXPECT_EQ(d.get_nbr_presets(), 12);
  EXPECT_EQ(d.get_cur_preset_nbr(), -1);
  EXPECT_EQ(d.get_transition_time(), 0.0f);
}
