/*
 * Builds the two editor widgets from their pictures, places them and shows parameter values on
 * them. The constructor does all the setup, so a widget is complete before it is added to a group.
 * Incoming values then reach the widgets through show_value().
 */
#include "TesttoneWidgets.h"

#include "direzi/PicDataFactory.h"
#include "rezi/HostGuiInterface.h"

TesttoneWidgets::TesttoneWidgets(rezi::HostGuiInterface& host)
    : _host(host),
      _knob_data(direzi::PicDataFactory::get_instance().create("testtone_knob")),
      _switch_data(direzi::PicDataFactory::get_instance().create("testtone_switch")) {
  _knob.set_box(direzi::Rect(0, 0, KNOB_SIZE, KNOB_SIZE));
  _knob.set_nbr_button_frames(KNOB_FRAMES);
  for (int i = 0; i < KNOB_FRAMES; ++i) {
    direzi::Picture p;
    p.set_data(*_knob_data);
    // The clip and the hot point move down the strip together: frame 3 takes rows 96 to 128 and
    // its hot point is at row 96, so every frame lands on the same spot of the knob.
    p.set_src_clipper(direzi::Rect(0, i * KNOB_SIZE, KNOB_SIZE, (i + 1) * KNOB_SIZE));
    p.set_hot(direzi::Coord2D(0, i * KNOB_SIZE));
    _knob.set_button_pic(i, p);
  }
  // Frame i is centred on the value i / 7: the frames cover 8/7 of the knob's travel.
  _knob.set_button_angle_base(0.625f);
  // This gives -6/7 of a turn over 8 frames, or -0.75/7 per frame, the same step as in
  // get_dot_pos(). Both must change together or the dot would drift from the pointer angle.
  _knob.set_button_angle_per(-0.75f * KNOB_FRAMES / (KNOB_FRAMES - 1));
  _knob.set_rel_coord(direzi::Coord2D(KNOB_X, KNOB_Y));
  // On the gain's law 0.8 is -60 + 60 * 0.8 = -12 dB.
  _knob.set_neutral_val(0.8);
  _knob.set_listener(&_knob_listener);

  _switch.set_box(direzi::Rect(0, 0, 2 * SWITCH_W, SWITCH_H));
  _switch.set_nbr_buttons(2);
  for (int i = 0; i < 2; ++i) {
    direzi::Picture p;
    p.set_data(*_switch_data);
    p.set_hot(direzi::Coord2D(-i * SWITCH_W, 0));
    _switch.set_button_pic(i, p);
  }
  _switch.set_rel_coord(direzi::Coord2D(SWITCH_X, SWITCH_Y));
  _switch.set_listener(&_switch_listener);
}

void TesttoneWidgets::add_to(direzi::CtrlGroupItem& group) {
  group.push_back(_knob);
  group.push_back(_switch);
}

void TesttoneWidgets::add_knob_to(direzi::CtrlGroupItem& group) { group.push_back(_knob); }

void TesttoneWidgets::show_value(int index, float norm) {
  // Values for the parameter being edited are dropped here, so that they cannot move the widget
  // under the user's hand. Indices other than the gain and the waveform match neither test below
  // and change nothing.
  if (index == _editing) return;
  if (index == GAIN) _knob.set_val_auto(norm, 1);
  if (index == WAVE) _switch.set_val_auto(norm, 1);
}
