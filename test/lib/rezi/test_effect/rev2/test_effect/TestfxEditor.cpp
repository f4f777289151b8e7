#include "test_effect/TestfxEditor.h"

#include <vector>

#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "direzi/WindowInterface.h"
#include "rezi/HostGuiInterface.h"
#include "test_effect/TestfxGui.h"

TestfxEditor::TestfxEditor(rezi::HostGuiInterface& host)
    : _host(host),
      _bkg_data(direzi::PicDataFactory::get_instance().create(testfx_skin::BKG_NAME)) {
  namespace S = testfx_skin;
  direzi::Picture bkg;
  bkg.set_data(*_bkg_data);
  _bkg.set_picture(bkg);

  std::vector<direzi::Picture> frames;
  for (int i = 0; i < S::KNOB_FRAMES; ++i) {
    _knob_data.emplace_back(direzi::PicDataFactory::get_instance().create(S::knob_name(i).c_str()));
    direzi::Picture p;
    p.set_data(*_knob_data.back());
    frames.push_back(p);
  }
  _knob.set_button_pics(frames);
  _knob.set_box(direzi::Rect(0, 0, S::KNOB_SIZE, S::KNOB_SIZE));
  _knob.set_rel_coord(direzi::Coord2D(S::KNOB_X, S::KNOB_Y));
  _knob.set_neutral_val(0.8);
  _knob.set_listener(&_knob_listener);
  _ctrls.push_back(_knob);
}

void TestfxEditor::attach(direzi::WindowInterface& window) {
  window.set_background_root(_bkg);
  window.set_ctrl_group_root(_ctrls);
  _bkg.refresh_coord(direzi::Coord2D(0, 0));
  _ctrls.refresh_coord(direzi::Coord2D(0, 0));
  window.set_max_size(direzi::Coord2D(TestfxGui::WIDTH, TestfxGui::HEIGHT));
  window.set_size(direzi::Coord2D(TestfxGui::WIDTH, TestfxGui::HEIGHT));
}

void TestfxEditor::show_value(int index, float norm) {
  if (index == _editing) return;
  if (index == GAIN) _knob.set_val_auto(norm, 1);
}

bool TestfxEditor::ParamListener::can_num_val_be_changed(int priority) {
  return priority <= 1 || _e._host.is_param_free(_index, priority);
}

bool TestfxEditor::ParamListener::reserve_num_val(int priority) { return _e._host.reserve_param(_index, priority); }

void TestfxEditor::ParamListener::release_num_val(int priority) { _e._host.release_param(_index, priority); }

double TestfxEditor::ParamListener::change_num_val_user(double val, int priority) {
  const int saved = _e._editing;
  _e._editing = _index;
  _e._host.set_param(_index, float(val), priority);
  _e._editing = saved;
  return val;
}
