#pragma once

#include <memory>
#include <vector>

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/PicDataInterface.h"
#include "direzi/PotInterp.h"
#include "test_effect/TestfxSkin.h"
#include "test_product/HostParamListener.h"

namespace direzi {
class WindowInterface;
}

// The test effect's editor over the toolkit's second revision: the background picture and the
// gain as an interpolating knob (testfx_skin: at the place of the first revision's knob), which
// draws a value between two frames as their blend. User edits go to the host, held while the
// knob's button is down.
class TestfxEditor {
public:
  static constexpr int GAIN = 0;

  // Throws std::runtime_error when a picture cannot be read.
  explicit TestfxEditor(rezi::HostGuiInterface& host);
  TestfxEditor(const TestfxEditor&) = delete;
  TestfxEditor& operator=(const TestfxEditor&) = delete;

  void attach(direzi::WindowInterface& window);
  // Shows a parameter's value, unless it comes from the widget being edited.
  void show_value(int index, float norm);

  direzi::PotInterp& use_knob() { return _knob; }

private:
  rezi::HostGuiInterface& _host;
  std::unique_ptr<direzi::PicDataInterface> _bkg_data;
  std::vector<std::unique_ptr<direzi::PicDataInterface>> _knob_data;
  direzi::BackgroundItem _bkg;
  direzi::CtrlGroupItem _ctrls;
  direzi::PotInterp _knob;
  int _editing = -1;
  HostParamListener _knob_listener{_host, GAIN, _editing};
};
