/*
 * Checks the manager that moves programs between a bank and the program being edited, part by
 * part. Mask bits name the parts the destination keeps, so 0 moves everything and 0xFFFF nothing.
 */
#include "PresetTestPrograms.h"
#include "synquell/BankConverter.h"
#include "synquell/FbtPresetStLdMgr.h"
#include "support/Numbered.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace preset_test;

namespace {

class FbtStLd : public ::testing::Test {
protected:
  // Program i gets parameter value 0.01 * i, sample id 100 + i and polyphony i, so a value tells
  // which program it came from.
  FbtStLd() {
    for (int i = 0; i < 12; ++i) {
      bank[i] = make_prog("", 0.01f * float(i), 100 + i, i);
      bank[i].set_name(zolt::test::numbered("P", i).c_str());
    }
    mgr.set_bank_man(bank);
    mgr.set_host(host);
    mgr.init("Tester");
  }
  rezi::BankManager bank{12};
  BankHost host;
  FbtPresetStLdMgr mgr;
};

}  // namespace

TEST_F(FbtStLd, LoadsByPartsAndStampsTheAuthor) {
  rezi::ProgramSlot p = make_prog("", 0.9f, 7, 3);
  p.set_name("mine");
  // The mask keeps the sample set, so id 7 stays while parameters and polyphony come from program
  // 4. The name stays too.
  mgr.load_part(4, p, 0x2000);
  const FbtPreset got = decode(p);
  EXPECT_STREQ(p.get_name(), "mine");
  EXPECT_EQ(got.get_param(10), 0.04f);
  EXPECT_EQ(got.get_polyphony(), 4);
  EXPECT_EQ(got.get_spl_set(0).get_id(), 7);  // kept
  char author[64];
  got.get_auth_name(author, 64);
  EXPECT_STREQ(author, "Tester");

  rezi::ProgramSlot before = p;
  mgr.store_part(2, p, 0xFFFF, false);
  // Compared with a freshly built program 2, since a store that keeps every part must leave the
  // bank's bytes alone.
  EXPECT_EQ(std::memcmp(bank[2].use_extra_byte_buf(), make_prog("", 0.02f, 102, 2).use_extra_byte_buf(), 16788), 0);
  mgr.load_part(3, p, 0xFFFF);
  EXPECT_EQ(decode(p).get_polyphony(), decode(before).get_polyphony());
}

TEST_F(FbtStLd, AForcedStoreGivesEveryProgramItsExtraBytes) {
  const rezi::ProgramSlot p = make_prog("", 0.5f, 55, 9);
  // Program 6 takes everything; the other eleven take the extra bytes but keep their own
  // parameters. The host gets one bank, not one per program.
  mgr.store_part(6, p, 0, true);
  ASSERT_EQ(host.sent.size(), 1u);
  for (int i = 0; i < 12; ++i) {
    const FbtPreset got = decode(bank[i]);
    EXPECT_EQ(got.get_spl_set(0).get_id(), 55) << i;
    EXPECT_EQ(got.get_polyphony(), 9) << i;
    EXPECT_EQ(got.get_param(0), i == 6 ? 0.5f : 0.01f * float(i)) << i;
  }
  EXPECT_TRUE(BankConverter::is_bank_valid(host.sent[0]));

  // Banks shorter than the managed one are walked as far as they go.
  rezi::BankManager few(3);
  mgr.load(few);
  EXPECT_EQ(decode(few[2]).get_polyphony(), 9);
  EXPECT_STREQ(few[2].get_name(), "P2");
}
