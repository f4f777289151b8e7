/*
 * Checks which calls on the two MIDI command types reach a group manager, using a stub that counts
 * its select and deselect calls.
 */
#include <gtest/gtest.h>

#include "rezi/ParamMidiCmd.h"

using namespace rezi;

namespace {

struct GroupEditor : MainParamMgrInterface {
  int nbr_select = 0;
  int nbr_deselect = 0;
  void select() override { ++nbr_select; }
  void deselect() override { ++nbr_deselect; }
  void check_param_highlight() override {}
};

}  // namespace

TEST(ParamMidiCmd, MainSelectsItsGroupEditor) {
  ParamMidiCmdMain cmd;
  cmd.select();  // nothing to select yet
  GroupEditor group;
  cmd.init(group);
  EXPECT_EQ(cmd.use_group_mgr(), &group);
  cmd.select();
  cmd.deselect();
  EXPECT_EQ(group.nbr_select, 1);
  EXPECT_EQ(group.nbr_deselect, 0);
}

TEST(ParamMidiCmd, ModSelectsOnlyInSelectionModeOne) {
  GroupEditor group;
  MPCSelMode mode;
  ParamMidiCmdMod cmd;
  cmd.init(group, mode);
  EXPECT_EQ(mode.get_mode(), 1);
  cmd.select();
  EXPECT_EQ(group.nbr_select, 1);
  // None of these modes may add a call, so the count of 1 below still comes from the select made
  // in mode 1.
  for (int m : {0, 2, -1}) {
    mode.set_mode(m);
    cmd.select();
  }
  cmd.deselect();
  EXPECT_EQ(group.nbr_select, 1);
  EXPECT_EQ(group.nbr_deselect, 0);
}
