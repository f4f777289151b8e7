#pragma once

#include <memory>

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/PicDataInterface.h"
#include "test_product/TesttoneWidgets.h"

namespace direzi {
class WindowInterface;
}
namespace rezi {
class HostGuiInterface;
}

// The test effect's editor: the background picture and the gain knob.
class TestfxEditor {
public:
  // Throws std::runtime_error when a picture cannot be read.
  explicit TestfxEditor(rezi::HostGuiInterface& host);

  void attach(direzi::WindowInterface& window);
  void show_value(int index, float norm) { _widgets.show_value(index, norm); }

private:
  std::unique_ptr<direzi::PicDataInterface> _bkg_data;
  direzi::BackgroundItem _bkg;
  direzi::CtrlGroupItem _ctrls;
  TesttoneWidgets _widgets;
};
