/*
 * Turns the five keyboard parameters into settings of the morph manager. A parameter change only
 * marks the state dirty and raises the due flag through notify; update_param later reads all five
 * values together and applies them. init creates and registers the parameters, and restore
 * detaches and drops them.
 */
#include "rezi/TessParamMgr.h"

#include "rezi/HPInterfaces.h"
#include "rezi/PluginInternal.h"
#include "rezi/TessAlgoMgr.h"

namespace rezi {

void TessParamMgr::init(PluginInternal& pi, HPDspMgrInterface& hp_mgr, int default_octave, bool loop_flag) {
  _loop_flag = loop_flag;
  _time_unit = &pi.get_time_unit();
  auto* time = new ParamTime;
  _mode = ParamSPtr(new ParamMKbdMode(_mgr));
  _channel = ParamSPtr(new ParamMKbdMidiCh);
  _offset = loop_flag ? ParamSPtr(new ParamMKbdOffsetLoop) : ParamSPtr(new ParamMKbdOffset);
  _sensitivity = ParamSPtr(new ParamMKbdSensit);
  _time = ParamSPtr(time);
  for (ParamSPtr* p : {&_mode, &_channel, &_offset, &_sensitivity, &_time}) {
    hp_mgr.register_param(*p);
    (*p)->set_notified(this);
  }
  _mode->init(0, 0);
  _channel->init(-1, 0);
  _offset->init(default_octave, 0);
  _sensitivity->init(1.0, 0);
  time->init(2.0, 0, *_time_unit);
  // Initialising does not notify: the manager gets these start-up values at the first tick, as
  // it gets every later change, and so does a manager made again after a restore.
  _dirty.store(true, std::memory_order_release);
  raise_due();
}

void TessParamMgr::restore() {
  // Ownership of the parameters is shared, so one may outlive this object; clearing its listener
  // keeps it from notifying a dead one.
  for (ParamSPtr* p : {&_mode, &_channel, &_offset, &_sensitivity, &_time}) {
    if (!p->is_null()) (*p)->set_notified(nullptr);
    *p = ParamSPtr();
  }
  _time_unit = nullptr;
}

void TessParamMgr::notify(NotifierInterface&) {
  // Marked dirty before the flag goes up, so a tick that sees the flag also finds the mark.
  _dirty.store(true, std::memory_order_release);
  raise_due();
}

void TessParamMgr::update_param() {
  if (_mode.is_null() || _time_unit == nullptr) return;
  const int m = round_hp_int(_mode->get_val());
  const int c = round_hp_int(_channel->get_val());
  const int o = round_hp_int(_offset->get_val());
  const float s = float(_sensitivity->get_val());
  const float t = float(_time_unit->convert_beats_to_time(_time->get_val()));
  // Offset -1 means off; the base key and the loop setting stay as they were.
  if (o == -1) {
    _mgr.do_set_activity(false);
  } else if (o == -2 && _loop_flag) {
    _mgr.do_set_activity(true);
    _mgr.do_set_kbd_loop(true);
  } else {
    // The offset counts octaves of 12 keys: 5 gives base key 60.
    _mgr.do_set_base_key(12 * o);
    _mgr.do_set_kbd_loop(false);
    _mgr.do_set_activity(true);
  }
  _mgr.do_set_mode(m);
  _mgr.do_set_channel(c);
  _mgr.do_set_sensitivity(s);
  _mgr.do_set_max_morph_time(t);
}

}  // namespace rezi
