#include "test_effect/TestfxEditor.h"

#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "direzi/WindowInterface.h"
#include "test_effect/TestfxGui.h"

TestfxEditor::TestfxEditor(rezi::HostGuiInterface& host)
    : _bkg_data(direzi::PicDataFactory::get_instance().create("testtone_bkg")), _widgets(host) {
  direzi::Picture bkg;
  bkg.set_data(*_bkg_data);
  _bkg.set_picture(bkg);
  _widgets.add_knob_to(_ctrls);
}

void TestfxEditor::attach(direzi::WindowInterface& window) {
  window.set_background_root(_bkg);
  window.set_ctrl_group_root(_ctrls);
  _bkg.refresh_coord(direzi::Coord2D(0, 0));
  _ctrls.refresh_coord(direzi::Coord2D(0, 0));
  window.set_max_size(direzi::Coord2D(TestfxGui::WIDTH, TestfxGui::HEIGHT));
  window.set_size(direzi::Coord2D(TestfxGui::WIDTH, TestfxGui::HEIGHT));
}
