#pragma once

#include <cmath>
#include <memory>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/PicDataInterface.h"
#include "direzi/Switch.h"
#include "test_product/HostParamListener.h"

namespace rezi {
class HostGuiInterface;
}

// The test product's editor widgets: a knob for the gain, drawn from a strip of frames with a
// dot that turns with the value, and a two-position switch for the waveform. User edits go to
// the host as parameter changes, held while the knob's button is down.
class TesttoneWidgets {
public:
  static constexpr int GAIN = 0;
  static constexpr int WAVE = 3;
  static constexpr int KNOB_X = 150;
  static constexpr int KNOB_Y = 30;
  static constexpr int KNOB_SIZE = 32;
  static constexpr int KNOB_FRAMES = 8;
  static constexpr long KNOB_COLOUR = 0x404040;
  static constexpr long DOT_COLOUR = 0xFFFFFF;
  static constexpr int DOT_SIZE = 4;
  static constexpr int DOT_RADIUS = 11;
  static constexpr int SWITCH_X = 150;
  static constexpr int SWITCH_Y = 90;
  static constexpr int SWITCH_W = 20;  // per position
  static constexpr int SWITCH_H = 16;
  static constexpr long SWITCH_COLOUR = 0x30A0F0;

  // The top-left corner of the dot in knob frame i (knob coordinates): on a circle around the
  // centre, at 225 degrees for frame 0 down to -45 degrees for the last.
  static void get_dot_pos(int frame, int& x, int& y) {
    const double a = (0.625 - 0.75 * frame / (KNOB_FRAMES - 1)) * 6.283185307179586;
    const double c = KNOB_SIZE / 2.0;
    x = int(std::lround(c + DOT_RADIUS * std::cos(a) - DOT_SIZE / 2.0));
    y = int(std::lround(c - DOT_RADIUS * std::sin(a) - DOT_SIZE / 2.0));
  }

  // Pictures "testtone_knob" (the frames one above the other) and "testtone_switch" from the
  // bundle's resources; throws std::runtime_error when one cannot be read.
  explicit TesttoneWidgets(rezi::HostGuiInterface& host);
  TesttoneWidgets(const TesttoneWidgets&) = delete;
  TesttoneWidgets& operator=(const TesttoneWidgets&) = delete;

  void add_to(direzi::CtrlGroupItem& group);
  // The gain knob alone, for an editor of one knob.
  void add_knob_to(direzi::CtrlGroupItem& group);
  // Shows a parameter's value, unless it comes from the widget being edited.
  void show_value(int index, float norm);

  direzi::Knob& use_knob() { return _knob; }
  direzi::Switch& use_switch() { return _switch; }

private:
  rezi::HostGuiInterface& _host;
  std::unique_ptr<direzi::PicDataInterface> _knob_data;
  std::unique_ptr<direzi::PicDataInterface> _switch_data;
  direzi::Knob _knob;
  direzi::Switch _switch;
  int _editing = -1;
  HostParamListener _knob_listener{_host, GAIN, _editing};
  HostParamListener _switch_listener{_host, WAVE, _editing};
};
