/*
 * Builds the background from picture data that the editor itself keeps, adds the gain knob, and
 * hands both to the window through TestfxGui's shared set-up.
 */
#include "test_effect/TestfxEditor.h"

#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "test_effect/TestfxGui.h"

TestfxEditor::TestfxEditor(rezi::HostGuiInterface& host)
    : _bkg_data(direzi::PicDataFactory::get_instance().create("testtone_bkg")), _widgets(host) {
  direzi::Picture bkg;
  bkg.set_data(*_bkg_data);
  _bkg.set_picture(bkg);
  _widgets.add_knob_to(_ctrls);
}

void TestfxEditor::attach(direzi::WindowInterface& window) {
  TestfxGui::attach_editor(window, _bkg, _ctrls);
}
