/*
 * Lays out the keys and the bend wheel and ties them to the DSP's keyboard manager. Playing goes
 * out through the two listeners, while received MIDI waits in the manager until the piano's timer
 * tick collects it.
 */
#include "TesttoneKeyboard.h"

#include "direzi/BoundingBoxDefaultChecker.h"
#include "direzi/Coord2D.h"
#include "direzi/Messages.h"
#include "direzi/Rect.h"
#include "direzi/ShowObject.h"
#include "direzi/WidgetTimer.h"
#include "rezi/MidiGuiKeyboardMgr.h"

TesttoneKeyboard::TesttoneKeyboard(rezi::MidiGuiKeyboardMgr& mgr, rezi::HostGuiInterface& host,
                                   direzi::CtrlGroupItem& ctrls)
    : _mgr(mgr), _ctrls(ctrls), _piano(mgr), _bend_listener(mgr) {
  _piano.set_box(direzi::Rect(0, 0, NBR_KEYS * KEY_W, KEY_H));
  _piano.set_rel_coord(direzi::Coord2D(X, Y));
  _piano.set_key_hit_box(0, direzi::BoundingBoxDefaultChecker(direzi::Rect(0, 0, KEY_W, KEY_H)));
  _piano.set_velocity_mapper(0, direzi::KeyVelocityDefaultMapper(direzi::Coord2D(KEY_W, KEY_H)));
  _piano.set_nbr_keys(NBR_KEYS);
  // Keys sit side by side, a semitone apart: key 4 plays note 64 and starts at x = 48.
  for (int i = 0; i < NBR_KEYS; ++i) _piano.set_key_info(i, 0, -1, FIRST_NOTE + i, i * KEY_W, 0);
  _key_listener.set_gui_kbd_mgr(mgr);
  _piano.set_listener(&_key_listener);
  _bend.set_box(direzi::Rect(0, 0, WHEEL_SIZE, WHEEL_SIZE));
  _bend.set_rel_coord(direzi::Coord2D(WHEEL_X, Y));
  // The wheel starts at the middle of its range.
  _bend.set_val_auto(0.5, 1);
  _bend.set_listener(&_bend_listener);
  mgr.set_host(host);
  mgr.set_controls(_piano, _bend);
  ctrls.push_back(_piano);
  ctrls.push_back(_bend);
}

TesttoneKeyboard::~TesttoneKeyboard() {
  // The window may be gone already: the controls leave the group without a redraw.
  _ctrls.erase(_piano);
  _ctrls.erase(_bend);
}

void TesttoneKeyboard::detach() { _mgr.clear_controls(); }

TesttoneKeyboard::Piano::~Piano() { direzi::withdraw_timer(*this, _timer_id); }

int TesttoneKeyboard::Piano::show_object(direzi::ShowObject& msg) {
  if (!msg.is_shown()) {
    // A negative id means that no timer is held, so being shown twice does not request a second
    // one.
    direzi::withdraw_timer(*this, _timer_id);
  } else if (_timer_id < 0) {
    _timer_id = direzi::request_timer(*this, TIMER_PERIOD);
  }
  return 0;
}

int TesttoneKeyboard::Piano::notify(direzi::Notify&) {
  _mgr.process_auto_updates();
  return 0;
}
