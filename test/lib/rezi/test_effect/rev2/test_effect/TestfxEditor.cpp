#include "test_effect/TestfxEditor.h"

#include <vector>

#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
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
  TestfxGui::attach_editor(window, _bkg, _ctrls);
}

void TestfxEditor::show_value(int index, float norm) {
  if (index == _editing) return;
  if (index == GAIN) _knob.set_val_auto(norm, 1);
}
