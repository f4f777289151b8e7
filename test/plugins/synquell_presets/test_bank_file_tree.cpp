/*
 * Checks the tree of bank files shown to the user, the author and notes summary taken from a
 * program, and the grouping of parameter names by their leading words. Helpers encode presets with
 * FbtPresetCodec, save twelve of them as a bank file and look up tree nodes by display text. A
 * scan lists files by name alone and leaves their contents unread; asking a node whether it is a
 * valid bank is what reads the file and fills in author, notes and preset names. The expert level
 * is set before the scan because it decides whether banks get child nodes.
 */
#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/Numbered.h"
#include "support/TempHome.h"
#include "synquell/BankFileNode.h"
#include "synquell/FbtPresetCodec.h"
#include "rezi/BigEndian.h"

#include <cstring>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A null author leaves the preset's author unset, which get_prog_info reports as an empty string.
// Entry i of srcs becomes modulation i on parameter i, so the number of sources is also the
// modulation count. The name is put on the slot after encoding, since it is never given to the
// preset.
rezi::ProgramSlot make_prog(const std::string& name, const char* author, std::vector<int> srcs) {
  FbtPreset p;
  if (author != nullptr) {
    p.set_auth_name(author);
  }
  p.set_nbr_midi_mod(int(srcs.size()));
  for (std::size_t i = 0; i < srcs.size(); ++i) {
    rezi::PresetDescMidiMod mod;
    mod.set_param(int(i));
    mod.set_src(srcs[i]);
    mod.set_curve(0);
    p.set_midi_mod(int(i), mod);
  }
  FbtPresetCodec codec;
  rezi::ProgramSlot slot;
  codec.fbt_preset_to_program_slot(p, slot);
  slot.set_name(name.c_str());
  return slot;
}

// A failing ASSERT returns from this helper only; the calling test carries on and then fails on
// its own checks.
void save_bank(const std::string& path) {
  rezi::BankManager bank(12);
  for (int i = 0; i < 12; ++i) {
    bank.store(i, make_prog(zolt::test::numbered("P", i), "Me", {3, 0, 1, 6}));
  }
  ASSERT_EQ(rezi::ZwpbFileOp::save_bank(path.c_str(), bank), 0);
}

// Matches the display text, which can change after the scan, and returns the first match or null.
// The node stays owned by the child list.
const BankFileNode* find(const BankFileNode& n, const std::string& text) {
  for (const auto& c : n.use_child_list()) {
    if (c->use_disp_node()._text == text) {
      return c.get();
    }
  }
  return nullptr;
}

}  // namespace

TEST(BankFileTree, ScansFoldersThatHoldBanksAtAnyDepth) {
  const std::string root = zolt::test::make_temp_dir("tree");
  std::filesystem::create_directories(root + "/a/b");
  std::filesystem::create_directories(root + "/empty/deeper");
  save_bank(root + "/a/b/PRESETS.FBT");
  // Listed despite its contents and the mixed-case extension. The next two are left out: one has
  // .fbt in the middle of its name, the other has no dot.
  std::ofstream(root + "/a/b/x.Fbt") << "not a bank";
  std::ofstream(root + "/a/b/a.fbt.bak") << "";
  std::ofstream(root + "/a/b/fbt") << "";
  std::ofstream(root + "/empty/deeper/note.txt") << "";
  std::ofstream(root + "/.fbt") << "";

  for (bool expert : {false, true}) {
    SCOPED_TRACE(expert);
    BankFileTree tree;
    tree.set_ui_level_expert(expert);
    ASSERT_EQ(tree.set_root_and_rescan(root), 0);
    const BankFileNode& r = *tree.use_root();
    EXPECT_EQ(r.use_child_list().size(), 2u);  // "a" and ".fbt", not "empty"
    EXPECT_NE(find(r, ""), nullptr);
    const BankFileNode* a = find(r, "a");
    ASSERT_NE(a, nullptr);
    const BankFileNode* b = find(*a, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->use_disp_node()._color, 0x3E3E3Eu);
    ASSERT_EQ(b->use_child_list().size(), 2u);
    // Validating a node changes its cached state, so the const from find is cast away; the tree
    // itself is not const. Both lookups must come before validation, which changes the text "x".
    BankFileNode* good = const_cast<BankFileNode*>(find(*b, "PRESETS"));
    BankFileNode* bad = const_cast<BankFileNode*>(find(*b, "x"));
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(good->is_data_cached());
    // Before the bank is read, expert level shows one placeholder child with index -1, and the
    // normal level shows none.
    EXPECT_EQ(good->use_child_list().size(), expert ? 1u : 0u);
    if (expert) {
      EXPECT_EQ(good->use_child_list()[0]->get_name(), "*** Not a valid preset ***");
      EXPECT_EQ(good->use_child_list()[0]->get_preset_index(), -1);
    }
    // This call reads the file and replaces the placeholder by the twelve presets, so the unread
    // state has to be checked above it.
    EXPECT_TRUE(good->is_valid_bank());
    EXPECT_TRUE(good->is_data_cached());
    EXPECT_EQ(good->get_author(), "Me");
    // The sources were stored as 3, 0, 1, 6, yet Mod Wheel leads: notes do not follow the order of
    // the modulations.
    EXPECT_EQ(good->get_notes(), "Mod Wheel\nVelo\nPitch");
    ASSERT_EQ(good->use_child_list().size(), expert ? 12u : 0u);
    if (expert) {
      EXPECT_EQ(good->use_child_list()[11]->get_name(), "P11");
      EXPECT_EQ(good->use_child_list()[11]->get_preset_index(), 11);
    }
    EXPECT_FALSE(bad->is_valid_bank());
    EXPECT_EQ(bad->use_disp_node()._text, "x *** Not a valid bank ***");
    EXPECT_FALSE(bad->is_data_cached());
  }
}

// A fresh machine: the root folder is empty, or not there at all.
TEST(BankFileTree, AnEmptyOrMissingRootGivesAnEmptyTree) {
  const std::string empty = zolt::test::make_temp_dir("tree");
  for (const std::string& root : {empty, empty + "/not there"}) {
    SCOPED_TRACE(root);
    BankFileTree tree;
    // A folder that does not exist is no error: the result is still 0 and there is a root node
    // without children.
    ASSERT_EQ(tree.set_root_and_rescan(root), 0);
    ASSERT_NE(tree.use_root(), nullptr);
    EXPECT_TRUE(tree.use_root()->use_child_list().empty());
  }
}

TEST(BankFileTree, ProgramInfoIsBoundedAndSummarised) {
  // The tree just supplies a node to call get_prog_info on; the program comes in as an argument.
  BankFileTree tree;
  ASSERT_EQ(tree.set_root_and_rescan(""), 0);
  BankFileNode& node = *tree.use_root();
  EXPECT_TRUE(node.use_child_list().empty());
  std::string author;
  std::string notes;
  node.get_prog_info(make_prog("x", nullptr, {6, 3, 4, 8, 7, 5, 18}), author, notes);
  EXPECT_EQ(author, "");
  EXPECT_EQ(notes, "Mod Wheel\nVelo\nAftertouch\nFoot Pedal\nBreath");

  // A default slot has no extra bytes to decode, which gives the placeholders, unlike a decoded
  // program whose author is empty.
  rezi::ProgramSlot none;
  node.get_prog_info(none, author, notes);
  EXPECT_EQ(author, "<Unknown>");
  EXPECT_EQ(notes, "<None>");

  // A count far beyond the chunk, an author without NUL.
  rezi::ProgramSlot wild = make_prog("w", "A", {3});
  std::uint8_t* p = wild.use_extra_byte_buf();
  // The modulation chunk starts at 2100 and its count follows the 8-byte header, hence 2108. The
  // author text likewise sits at 16716 + 8 = 16724 and fills its 64 bytes.
  rezi::be::write_s32(p + 2108, 0x7FFFFFFF);
  std::memset(p + 16724, 'z', 64);
  node.get_prog_info(wild, author, notes);
  EXPECT_EQ(author, std::string(64, 'z'));
  EXPECT_EQ(notes, "Velo\nPitch");  // the zero entries read as source 0
}

TEST(NameTreeMakerNode, ComparesAndGroupsByLeadingWords) {
  // The result is 0 without a common leading word, 1 when both names go on after the common words,
  // and 2 when the first name is used up. Words match whole and without regard to case, and the
  // common part keeps the first name's spelling.
  const struct {
    const char* a;
    const char* b;
    int r;
    const char* common;
  } cases[] = {{"Osc 1 Pitch", "Osc 2 Fine", 1, "Osc"}, {"Osc", "Osc 1", 2, "Osc"},
               {"Big Bass", "Big Bassoon", 1, "Big"},  {"Bass", "Bassoon", 0, ""},
               {"LFO 1", "lfo 1 rate", 2, "LFO 1"},    {"A B", "A Bc", 1, "A"},
               {"X", "Y", 0, ""}};
  for (const auto& c : cases) {
    std::string common;
    EXPECT_EQ(NameTreeMakerNode::compare_names(c.a, c.b, common), c.r) << c.a << " / " << c.b;
    EXPECT_EQ(common, c.common) << c.a << " / " << c.b;
  }

  NameTreeMakerNode root;
  root.insert_elt("Osc 1 Pitch", 0);
  root.insert_elt("Osc 1 Fine", 1);
  // The first two names share "Osc 1"; this one shares just "Osc", so the group splits into "Osc"
  // holding "1" and "2 Pitch". Nodes keep only the words their parents lack.
  root.insert_elt("Osc 2 Pitch", 2);
  root.insert_elt("Volume", 3);
  const auto& top = root.use_child_list();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->get_name(), "Osc");
  EXPECT_TRUE(top[0]->is_dir());
  const auto& osc = top[0]->use_child_list();
  ASSERT_EQ(osc.size(), 2u);
  EXPECT_EQ(osc[0]->get_name(), "1");
  ASSERT_EQ(osc[0]->use_child_list().size(), 2u);
  EXPECT_EQ(osc[0]->use_child_list()[0]->get_name(), "Pitch");
  EXPECT_EQ(osc[0]->use_child_list()[1]->get_index(), 1);
  EXPECT_EQ(osc[1]->get_name(), "2 Pitch");
  EXPECT_EQ(osc[1]->get_index(), 2);
  EXPECT_EQ(top[1]->get_name(), "Volume");

  NameTreeMakerNode groups;
  groups.insert_elt("Osc 1 A", 0);
  groups.insert_elt("Osc 1 B", 1);
  // A name shorter than the group's joins it as a leaf with an empty name. Splitting into "Osc"
  // and "1" would give two children here, not three.
  groups.insert_elt("Osc", 2);
  ASSERT_EQ(groups.use_child_list().size(), 1u);
  const auto& g = groups.use_child_list()[0]->use_child_list();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[2]->get_name(), "");
  EXPECT_EQ(g[2]->get_index(), 2);
}
