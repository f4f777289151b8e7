/*
 * Sends a bound control change on as a parameter change, or as a scalar message when the index
 * lies past the DSP's parameters; the component's scan adds its one input to the dispatcher under
 * its name.
 */
#include "MidiFixtures.h"

#include "rezi/DspInterface.h"
#include "rezi/PluginCmdInterface.h"

namespace rezi_test {

void TestMidiIn::control_change_2_param(long id, int value14) {
  rezi::MidiMgr* mgr = use_midi_mgr();
  if (mgr == nullptr) return;
  int param = -1;
  float value = 0;
  mgr->autobind_cc_2_param(id, value14, param, value);
  // A negative param means no binding, so nothing is sent.
  if (param < 0) return;
  if (param >= use_dsp()->get_nbr_param()) {
    use_dsp()->send_scalar_msg(param, value);
  } else {
    mgr->use_plugin_cmd()->set_param_pi_and_host(param, value, 125);
  }
}

int TestComp::do_scan_dev_in(int) {
  rezi::MidiDevSelectorInterface::Properties p;
  p._name = _name;
  use_dispatcher()->add_dev_in(p);
  return 0;
}

}  // namespace rezi_test
