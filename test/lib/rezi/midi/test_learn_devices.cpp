/*
 * Covers the path from incoming channel messages to the client and to bound parameters, with
 * device selection, learning, saved settings and MIDI output around it. In the fixture a message
 * enters at the input, whose channel state calls the client, while the learn map turns controllers
 * into parameter changes on the command surface; tests then read the two recorders. Wiring comes
 * before init, and init before a device is selected. Towards the end, voice allocation is tested
 * on its own, and look-ups by parameter are compared with a search of the map.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unistd.h>
#include <sys/wait.h>

#include "MidiFixtures.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/SVoiceAllocator.h"
#include "support/AllocCounter.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "test_product/TesttoneDsp.h"

using rezi::MidiMgr;
using namespace rezi_test;

namespace {

// One instance's MIDI side: the test product, the manager, an input, a port component and the
// dispatcher, wired and initialised as a host adapter does.
class MidiInstance : public testing::Test {
protected:
  // Connections and the port component come before init, because the scan made at init asks the
  // registered components for their ports. The default device is chosen last, from the scanned
  // list.
  void SetUp() override {
    ASSERT_EQ(dsp.init(), 0);
    mgr.connect_obj(client, dsp, dispatcher, cmd);
    dispatcher.register_dev_list(comp);
    in.set_midi_mgr(mgr);
    ASSERT_EQ(mgr.init(), 0);
    ASSERT_EQ(dispatcher.init(), 0);
    ASSERT_EQ(dispatcher.select_default_dev(true, false), 0);
  }
  // Enters at the input rather than at the manager, so channel state, client and learn map all
  // take part. 0xB0 is the control change status; chn fills its low four bits.
  void cc(int chn, int ctrl, int value) { in.dispatch_channel_msg(0xB0 | chn, ctrl, value, 0); }

  TesttoneDsp dsp;
  Recorder client;
  RecordingCmd cmd;
  MidiMgr mgr;
  TestMidiIn in;
  TestComp comp{in};
  rezi::MidiDevSelDispatcher dispatcher;
};

}  // namespace

TEST_F(MidiInstance, DeviceSelectionAfterInit) {
  ASSERT_EQ(dispatcher.get_nbr_dev_in(), 1);
  EXPECT_EQ(dispatcher.get_dev_in_prop(0)._name, "Audio Units MIDI In interface");
  EXPECT_EQ(dispatcher.get_dev_in_cur_id(), 0);
  EXPECT_EQ(dispatcher.get_dev_out_cur_id(), -1);
  EXPECT_EQ(mgr.get_input_device(), &in);
  EXPECT_TRUE(in.connected);
  ASSERT_EQ(mgr.init(), 0);  // a rescan lists the port once
  EXPECT_EQ(dispatcher.get_nbr_dev_in(), 1);
}

TEST_F(MidiInstance, PortChoiceIsSavedAndLoadedByName) {
  ASSERT_EQ(dispatcher.select_dev_in(-1), 0);
  EXPECT_FALSE(in.connected);
  basic::ConfKeyMulti root("root");
  ASSERT_EQ(mgr.save_settings(root), 0);
  EXPECT_EQ(root.get_key_str("midi/port_in/name"), "none");
  EXPECT_EQ(root.get_key_str("midi/port_out/name"), "none");

  basic::ConfKeyMulti other("root");
  basic::ConfKeyMulti midi("midi");
  basic::ConfKeyMulti port("port_in");
  port.push_back(basic::ConfKeyData("name", "AUDIO UNITS midi in INTERFACE"));
  midi.push_back(port);
  other.push_back(midi);
  ASSERT_EQ(mgr.load_settings(other), 0);
  EXPECT_EQ(dispatcher.get_dev_in_cur_id(), 0);
  ASSERT_EQ(mgr.load_settings(root), 0);
  EXPECT_EQ(dispatcher.get_dev_in_cur_id(), -1);

  // a "port_in" of the wrong shape is skipped, never thrown
  basic::ConfKeyMulti bad("root");
  basic::ConfKeyMulti bad_midi("midi");
  // Here port_in is a plain text key where the loader expects a nested one holding a name. The
  // selection must stay at -1.
  bad_midi.push_back(basic::ConfKeyData("port_in", "Audio Units MIDI In interface"));
  bad.push_back(bad_midi);
  EXPECT_NO_THROW(EXPECT_EQ(mgr.load_settings(bad), 0));
  EXPECT_EQ(dispatcher.get_dev_in_cur_id(), -1);
}

TEST_F(MidiInstance, ControllersReachClientAndBoundParameters) {
  mgr.associate_param(2, 7, 0);
  cc(1, 7, 64);
  ASSERT_FALSE(client.only("cc").empty());
  EXPECT_EQ(client.only("cc").back(), (Call{"cc", 1, 7, 64}));
  ASSERT_EQ(cmd.changes.size(), 1u);
  EXPECT_EQ(cmd.changes[0].index, 2);
  // A 7-bit value fills the upper half of 14 bits: 64 * 128 = 8192. 127 * 128 = 16256 gives 16256
  // / 16383 = 0.99225, so full travel does not quite reach 1.
  EXPECT_FLOAT_EQ(cmd.changes[0].value, 8192.0f / 16383);
  EXPECT_EQ(cmd.changes[0].priority, 125);
  cc(1, 7, 127);
  EXPECT_NEAR(cmd.changes.back().value, 0.99225, 1e-5);
  cc(1, 8, 10);  // unbound
  EXPECT_EQ(cmd.changes.size(), 2u);
}

TEST_F(MidiInstance, NrpnNumberingFollowsTheCompatibilityFlag) {
  // With the flag at its default, controller 99 carries the upper half: 1 * 128 + 2 = 130, the
  // number bound here.
  mgr.associate_param(1, 99, 130);
  cc(0, 99, 1);
  cc(0, 98, 2);
  cc(0, 6, 3);
  cc(0, 38, 4);
  auto nrpn = client.only("nrpn");
  // Both data entry halves send: 3 * 128 = 384 after controller 6, then 384 + 4 = 388 after 38.
  ASSERT_EQ(nrpn.size(), 2u);
  EXPECT_EQ(nrpn[0], (Call{"nrpn", 0, 130, 384}));
  EXPECT_EQ(nrpn[1], (Call{"nrpn", 0, 130, 388}));
  EXPECT_TRUE(client.only("cc").size() == 2u);  // 99 and 98, not 6 or 38
  ASSERT_EQ(cmd.changes.size(), 2u);
  EXPECT_FLOAT_EQ(cmd.changes[1].value, 388.0f / 16383);

  ASSERT_EQ(mgr.use_persistent_midi_settings().set_nrpn_compatibility(0), 0);
  cc(2, 99, 1);
  cc(2, 98, 2);
  cc(2, 6, 0);
  // With the flag at 0 the halves trade places: 2 * 128 + 1 = 257.
  EXPECT_EQ(client.only("nrpn").back().a, 257);
}

TEST_F(MidiInstance, ChannelMessagesAlsoArriveAsCommandsAndStrayBytesAreIgnored) {
  in.dispatch_channel_msg(0x93, 60, 0, 0);   // note-on with velocity 0 is a note-off
  in.dispatch_channel_msg(0xC3, 5, 0, 0);    // program change
  in.dispatch_channel_msg(0xE3, 0, 64, 0);   // pitch bend
  in.dispatch_channel_msg(0x40, 60, 100, 0);  // data byte without status
  in.dispatch_channel_msg(0xF8, 0, 0, 0);    // real time
  in.dispatch_channel_msg(0x93, 200, 300, 0);  // data masked to 7 bits
  std::vector<std::string> what;
  for (const auto& c : client.calls) what.push_back(c.what);
  // Each accepted message makes its own call first and the command second; the data byte and the
  // real-time message add nothing.
  EXPECT_EQ(what, (std::vector<std::string>{"off", "cmd", "prog", "cmd", "bend", "cmd", "on", "cmd"}));
  // The command keeps the raw type 9 (note-on) with velocity 0, although the client got a
  // note-off.
  EXPECT_EQ(client.calls[1], (Call{"cmd", 3, 9, 60, 0}));
  // 200 & 127 = 72 is the note. 300 & 127 = 44 is not 0, so the message stays a note-on.
  EXPECT_EQ(client.calls.back().b, 200 & 127);
}

TEST_F(MidiInstance, LearnBindsTheArmedParameterInBothModes) {
  mgr.use_persistent_midi_settings().set_autobind_mode(0);
  mgr.set_autobind_param(3);
  cc(0, 21, 100);
  EXPECT_EQ(mgr.get_autobind_param(), -1);  // mode 0: disarmed after one binding
  int param = -1;
  long id = 0;
  ASSERT_TRUE(mgr.get_latest_autobind_info(param, id));
  EXPECT_EQ(param, 3);
  // An id holds the controller from bit 16 up and the parameter number below it, which is 0 for a
  // plain controller.
  EXPECT_EQ(id, 21L << 16);
  ASSERT_FALSE(cmd.changes.empty());
  EXPECT_EQ(cmd.changes.back().index, 3);
  EXPECT_EQ(cmd.changes.back().priority, 125);
  cc(0, 22, 100);  // not bound
  // -1 is the disarmed value; controller 22 must not be bound to it as though it were a parameter.
  EXPECT_FALSE(mgr.is_autobinded(-1));
  int ctrl = 0;
  int nbr = 0;
  ASSERT_TRUE(mgr.get_binded_cc(3, ctrl, nbr));
  EXPECT_EQ(ctrl, 21);

  mgr.use_persistent_midi_settings().set_autobind_mode(1);
  mgr.set_autobind_param(1);
  cc(0, 30, 1);
  cc(0, 31, 1);  // mode 1: stays armed, rebinds to the last controller moved
  EXPECT_EQ(mgr.get_autobind_param(), 1);
  ASSERT_TRUE(mgr.get_binded_cc(1, ctrl, nbr));
  EXPECT_EQ(ctrl, 31);
}

namespace {

// Arms another parameter at the moment a binding is made, as the GUI may do meanwhile.
struct RearmingCb : rezi::MidiBindParamCbInterface {
  MidiMgr* mgr = nullptr;
  int rearm = -1;

protected:
  void do_signal_param_bind_update(int) override {
    // Runs while the binding of 3 is being made. The disarm that ends one-shot learning must then
    // leave 8 armed, since the armed parameter is no longer 3.
    if (rearm >= 0) mgr->set_autobind_param(rearm);
    // Rearms once: otherwise the later binding of 8 would arm 8 again and the last check for -1
    // would fail.
    rearm = -1;
  }
};

}  // namespace

TEST_F(MidiInstance, OneShotLearnNeverDisarmsAParameterArmedMeanwhile) {
  mgr.use_persistent_midi_settings().set_autobind_mode(0);
  RearmingCb cb;
  cb.mgr = &mgr;
  cb.rearm = 8;
  mgr.set_bind_cb(cb);
  mgr.set_autobind_param(3);
  cc(0, 21, 100);
  EXPECT_TRUE(mgr.is_autobinded(3));
  EXPECT_EQ(mgr.get_autobind_param(), 8);
  cc(0, 22, 100);
  int ctrl = 0;
  int nbr = 0;
  ASSERT_TRUE(mgr.get_binded_cc(8, ctrl, nbr));
  EXPECT_EQ(ctrl, 22);
  EXPECT_EQ(mgr.get_autobind_param(), -1);
}

TEST_F(MidiInstance, LearnMapRulesAndMidiOut) {
  // A parameter has one controller and a controller one parameter. 5 moves from 7 to 10, then 6
  // takes 10, which leaves 5 with none.
  mgr.associate_param(5, 7, 0);
  mgr.associate_param(5, 10, 0);
  mgr.associate_param(6, 10, 0);
  EXPECT_FALSE(mgr.is_autobinded(5));
  EXPECT_TRUE(mgr.is_autobinded(6));

  long id = 0;
  int v14 = 0;
  mgr.map_param_2_cc(6, 1.0f, id, v14);
  EXPECT_EQ(v14, 16383);
  mgr.map_param_2_cc(5, 1.0f, id, v14);
  EXPECT_EQ(id, -1);
  // -2 says that the parameter is unbound, -1 that nothing could be sent.
  EXPECT_EQ(mgr.param_to_midi_out(0, 5, 0.5f), -2);
  EXPECT_EQ(mgr.param_to_midi_out(0, 6, 0.5f), -1);  // no output device

  EXPECT_EQ(MidiMgr::label_ctrl_id(74 << 16), "CC 74");
  EXPECT_EQ(MidiMgr::label_ctrl_id((99 << 16) + 300), "NRPN 300");
  EXPECT_EQ(MidiMgr::label_ctrl_id(101 << 16), "RPN 0");

  mgr.set_default_nrpn_mapping();
  EXPECT_EQ(int(mgr.get_param_mapping().size()), dsp.get_nbr_param());
  int ctrl_out = 0;
  int nbr_out = 0;
  ASSERT_TRUE(mgr.get_binded_cc(2, ctrl_out, nbr_out));
  EXPECT_EQ(ctrl_out, 99);
  EXPECT_EQ(nbr_out, 2);
}

namespace {

struct OutRecorder : rezi::MidiOutInterface, Recorder {
  int connect() override { return 0; }
  int disconnect() override { return 0; }
  void process_pre() override {}
  void process_post() override {}
  int do_send_midi_chn_cmd(int chn, int t, int d1, int d2) override { return Recorder::do_send_midi_chn_cmd(chn, t, d1, d2); }
};

}  // namespace

TEST_F(MidiInstance, ParameterValuesGoOutAsControllers) {
  OutRecorder out;
  mgr.set_output_device(&out);
  mgr.associate_param(0, 74, 0);
  mgr.associate_param(1, 1, 0);
  // Controller 74 has no fine partner, so one command carries the upper seven bits: 16383 >> 7 =
  // 127.
  EXPECT_EQ(mgr.param_to_midi_out(0, 0, 1.0f), 0);
  EXPECT_EQ(out.calls.back(), (Call{"cmd", 0, 11, 74, 127}));
  EXPECT_EQ(mgr.param_to_midi_out(0, 1, 1.0f), 0);
  ASSERT_GE(out.calls.size(), 3u);
  // Controller 1 has its fine half at 1 + 32 = 33. The coarse 127 goes first, then 16383 & 127 =
  // 127.
  EXPECT_EQ(out.calls[out.calls.size() - 2], (Call{"cmd", 0, 11, 1, 127}));
  EXPECT_EQ(out.calls.back(), (Call{"cmd", 0, 11, 33, 127}));

  // Host values outside 0..1 are clamped; a NaN sends nothing.
  struct Case {
    float value;
    int result;
    int sent;  // -1: nothing sent
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{1.5f, 0, 127}, Case{-0.5f, 0, 0}, Case{1e30f, 0, 127}, Case{nan, -1, -1}}) {
    // Cleared for each case, so an empty list proves that NaN sent nothing and a size of 1 that no
    // extra command went out.
    out.calls.clear();
    EXPECT_EQ(mgr.param_to_midi_out(0, 0, c.value), c.result) << c.value;
    if (c.sent < 0) {
      EXPECT_TRUE(out.calls.empty()) << c.value;
    } else {
      ASSERT_EQ(out.calls.size(), 1u) << c.value;
      EXPECT_EQ(out.calls[0], (Call{"cmd", 0, 11, 74, c.sent})) << c.value;
    }
  }
  long id = 0;
  int value14 = 0;
  mgr.map_param_2_cc(0, 7.0f, id, value14);
  EXPECT_EQ(value14, 16383);
  // The recorder is local to this test while mgr lives on in the fixture, so the pointer is taken
  // back before the recorder ends.
  mgr.set_output_device(nullptr);
}

TEST_F(MidiInstance, ControlMapSettingsRoundTripAndSkipMalformedEntries) {
  mgr.associate_param(12, 99, 300);
  mgr.associate_param(3, 74, 0);
  basic::ConfKeyMulti root("root");
  ASSERT_EQ(mgr.save_settings(root), 0);
  const auto& midi = dynamic_cast<const basic::ConfKeyMulti&>(root.use_key("midi"));
  const auto& map = dynamic_cast<const basic::ConfKeyMulti&>(midi.use_key("control_map"));
  ASSERT_EQ(map.get_nbr_keys(), 2);
  EXPECT_EQ(map.use_key(0).get_name(), "id_3");
  EXPECT_EQ(root.get_key_str("midi/control_map/id_3"), "cc_74");
  EXPECT_EQ(root.get_key_str("midi/control_map/id_12"), "nrpn_300");

  MidiMgr other;
  TesttoneDsp dsp2;
  ASSERT_EQ(dsp2.init(), 0);
  rezi::MidiDevSelDispatcher disp2;
  Recorder cl2;
  RecordingCmd cmd2;
  other.connect_obj(cl2, dsp2, disp2, cmd2);
  ASSERT_EQ(other.load_settings(root), 0);
  int ctrl = 0;
  int nbr = 0;
  ASSERT_TRUE(other.get_binded_cc(12, ctrl, nbr));
  EXPECT_EQ(ctrl, 99);
  EXPECT_EQ(nbr, 300);

  struct Entry {
    const char* key;
    const char* value;
    int param;  // bound afterwards, or -1
  };
  // Two entries survive: letter case is ignored, so ID_4 binds NRPN 9, and id_9 binds RPN 0. The
  // rest fail on a parameter that is no number, an unknown kind, a value past 127 or 16383, or too
  // many digits for an integer; each is skipped without stopping the load.
  const Entry entries[] = {
      {"ID_4", "NRPN_9", 4},  {"id_x", "cc_1", -1},         {"id_5", "pc_1", -1},
      {"id_6", "cc_128", -1}, {"id_7", "nrpn_16384", -1},   {"id_8", "cc_99999999999999999999", -1},
      {"id_99999999999", "cc_5", -1}, {"id_9", "rpn_0", 9},
  };
  basic::ConfKeyMulti cm("control_map");
  for (const Entry& e : entries) cm.push_back(basic::ConfKeyData(e.key, e.value));
  basic::ConfKeyMulti m("midi");
  m.push_back(cm);
  basic::ConfKeyMulti r2("root");
  r2.push_back(m);
  MidiMgr third;
  rezi::MidiDevSelDispatcher disp3;
  third.connect_obj(cl2, dsp2, disp3, cmd2);
  ASSERT_EQ(third.load_settings(r2), 0);
  EXPECT_EQ(third.get_param_mapping().size(), 2u);
  ASSERT_TRUE(third.get_binded_cc(4, ctrl, nbr));
  EXPECT_EQ(ctrl, 99);
  EXPECT_EQ(nbr, 9);
  ASSERT_TRUE(third.get_binded_cc(9, ctrl, nbr));
  EXPECT_EQ(ctrl, 101);
}

TEST_F(MidiInstance, ChoicesPersistInTheKeyStoreAcrossProcesses) {
  mgr.set_persistent_midi_settings("Testtone");
  ASSERT_EQ(mgr.use_persistent_midi_settings().set_nrpn_compatibility(0), 0);
  ASSERT_EQ(mgr.use_persistent_midi_settings().set_autobind_mode(0), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // A new object in another process, so the values it reads must come from the store and not
    // from the settings object above.
    rezi::PersistentMidiSettings s;
    s.init("Testtone");
    // _exit ends the child without running exit handlers inherited from the test process. The
    // status carries the result: 0 when both values arrived.
    _exit(s.get_nrpn_compatibility() == 0 && s.get_autobind_mode() == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  sys::PersistentKeyList keys("Zolt Werks/Testtone", true);
  ASSERT_EQ(keys.set_key("NRPN Compatibility", "yes"), 0);
  rezi::PersistentMidiSettings s;
  s.init("Testtone");
  EXPECT_EQ(s.get_nrpn_compatibility(), 1);  // an unknown value is replaced by the default
  std::string text;
  ASSERT_GE(keys.get_key("NRPN Compatibility", text), 0);
  EXPECT_EQ(text, "1");
}

TEST_F(MidiInstance, AudioThreadLookupsNeverWaitOrAllocate) {
  mgr.set_default_nrpn_mapping();
  // With a parameter armed, the loop covers making a binding as well as looking one up.
  mgr.set_autobind_param(2);
  // Growth of the recorders' own vectors would be counted too, so their room is set aside before
  // the counter starts.
  client.calls.reserve(1000);
  cmd.changes.reserve(1000);
  zolt::test::AllocCounter c;
  for (int i = 0; i < 200; ++i) cc(0, 20 + (i % 50), i % 128);
  EXPECT_EQ(c.count(), 0);
}

namespace {

struct FakeVoice : rezi::SVoiceEvalInterface {
  bool active = false;
  float activity = 0;
  bool is_active() const override { return active; }
  bool is_key_on() const override { return active; }
  float do_evaluate_activity() override { return active ? activity : 0; }
};

}  // namespace

TEST(VoiceAllocation, FreeVoicesRoundRobinThenStealTheQuietest) {
  FakeVoice v[8];
  rezi::SVoiceAllocAlgoStealLast algo;
  rezi::SVoiceAllocator alloc(8, algo);
  for (int i = 0; i < 8; ++i) alloc.set_voice(i, v[i]);
  alloc.set_polyphony(4);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) {
    const int k = alloc.allocate_voice();
    got.push_back(k);
    v[k].active = true;
  }
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3}));
  v[0].activity = 0.7f;
  v[1].activity = 0.3f;
  v[2].activity = 0.3f;
  v[3].activity = 0.9f;
  // All four voices play, so one is stolen. 1 and 2 tie at 0.3, and the one met first wins.
  EXPECT_EQ(alloc.allocate_voice(), 1);
  v[1].active = false;  // voice chosen last fell silent: reused first
  EXPECT_EQ(alloc.allocate_voice(), 1);

  alloc.set_polyphony(8);
  for (auto& x : v) x.active = true;
  for (auto& x : v) x.activity = 999;
  v[6].activity = 0.1f;
  EXPECT_EQ(alloc.allocate_voice(), 6);
  for (auto& x : v) x.active = false;
  alloc.set_polyphony(4);  // last 6 comes back as 2
  // 6 % 4 = 2, and the search tries the last voice itself before it moves on.
  EXPECT_EQ(alloc.allocate_voice(), 2);
  alloc.set_polyphony(0);  // taken as 1
  EXPECT_EQ(alloc.get_polyphony(), 1);
  EXPECT_EQ(alloc.allocate_voice(), 0);
  alloc.set_voice(99, v[0]);  // ignored
  EXPECT_EQ(alloc.use_voice(99), nullptr);
}

TEST(VoiceAllocation, SimpleRuleRotatesFromTheLastAndNeverSteals) {
  FakeVoice v[4];
  rezi::SVoiceAllocAlgoSimple algo;
  rezi::SVoiceAllocator alloc(4, algo);
  for (int i = 0; i < 4; ++i) alloc.set_voice(i, v[i]);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) {
    const int k = alloc.allocate_voice();
    got.push_back(k);
    if (k >= 0) v[k].active = true;
  }
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3}));
  for (auto& x : v) x.activity = 0.1f;
  EXPECT_EQ(alloc.allocate_voice(), -1);  // all play: the note gets no voice
  v[1].active = false;
  EXPECT_EQ(alloc.allocate_voice(), 1);  // the search starts at 3 and goes round
  v[1].active = true;
  v[2].active = false;
  v[0].active = false;
  EXPECT_EQ(alloc.allocate_voice(), 2);  // next after the last found, not the lowest
  alloc.set_polyphony(2);  // start 2 comes back as 0
  // 2 % 2 = 0, and voice 0 is free since it was silenced above.
  EXPECT_EQ(alloc.allocate_voice(), 0);
}

// The bindings by parameter are kept beside the map for the look-ups a program change makes for
// every parameter: after each edit of a table, every parameter's binding (and two beyond the
// product's parameters, one learned on the audio side before a binding widens the index over
// it) reads as a search of the whole map gives it.
TEST_F(MidiInstance, BindingsByParameterFollowEveryEditOfTheMap) {
  const int nbr = dsp.get_nbr_param();
  ASSERT_GE(nbr, 4);
  const int beyond = nbr + 3;
  struct Step {
    const char* what;
    int param;
    int controller;  // -1: dissociate; -2: the default NRPN mapping; -3: learn by a controller
    int number;
  };
  // Several steps take an id from its owner: controller 10 goes from 1 to 2, so 1 must read
  // unbound, and controller 11 goes from beyond to 0. After the defaults, 2 takes NRPN 0 from 0,
  // and beyond takes NRPN 3 from 3. An index that updated the new owner alone would still show the
  // old one as bound.
  const Step steps[] = {
      {"bind", 1, 7, 0},          {"bind again elsewhere", 1, 10, 0}, {"take another's id", 2, 10, 0},
      {"bind", 3, 99, 40},        {"learn beyond", nbr + 1, -3, 21},  {"beyond", beyond, 11, 0},          {"take beyond's id", 0, 11, 0},
      {"unbind", 3, -1, 0},       {"unbind unbound", 3, -1, 0},       {"defaults", 0, -2, 0},
      {"over a default", 2, 99, 0}, {"unbind a default", 1, -1, 0},   {"learn", 1, -3, 20},
      {"beyond again", beyond, 12, 0}, {"take a default's id", beyond, 99, 3}, {"unbind beyond", beyond, -1, 0},
  };
  for (const Step& s : steps) {
    if (s.controller == -1) {
      mgr.dissociate_param(s.param);
    } else if (s.controller == -2) {
      mgr.set_default_nrpn_mapping();
    } else if (s.controller == -3) {
      mgr.use_persistent_midi_settings().set_autobind_mode(0);
      mgr.set_autobind_param(s.param);
      // Here number is the controller to move. The learn goes through the input like a live
      // message, not through associate_param.
      cc(0, s.number, 64);
    } else {
      mgr.associate_param(s.param, s.controller, s.number);
    }
    const MidiMgr::ParamMapping map = mgr.get_param_mapping();
    for (int p = 0; p <= beyond; ++p) {
      // The plain search is the reference: the first entry that names the parameter, or -1 for
      // none, must equal the look-up. Parameters that the step did not name are compared too,
      // since they may have lost their id.
      long searched = -1;
      for (const auto& e : map) {
        if (e.second == p) {
          searched = e.first;
          break;
        }
      }
      int id = -1;
      const bool bound = mgr.get_binded_cc(p, id);
      EXPECT_EQ(bound ? long(id) : -1L, searched) << s.what << ", parameter " << p;
    }
  }
}
