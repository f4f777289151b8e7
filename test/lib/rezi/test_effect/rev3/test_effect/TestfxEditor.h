#pragma once

#include <memory>
#include <string>
#include <vector>

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/FontInterface.h"
#include "direzi/Knob.h"
#include "direzi/LedButton.h"
#include "direzi/PicDataInterface.h"
#include "direzi/PushButton.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "rezi/MasterMgr.h"
#include "rezi/PresetManager.h"
#include "rezi/TimeNotch.h"
#include "test_effect/TestfxSkin.h"
#include "test_product/HostParamListener.h"
#include "test_product/PlainMainParamMgr.h"

namespace direzi {
class WindowInterface;
}
namespace rezi {
class GuiInterface;
}

// The test effect's editor over the toolkit's third revision (testfx_skin gives the layout):
// - the gain on a knob, through the main-parameter editor, which highlights it at level 1.0 on
//   index 0;
// - the trim on a vertical fader and the polarity on a two-position switch;
// - a delay-time knob of the editor's own (the effect has no delay) whose notches, at musical
//   values, are on while the LED button beside it is lit (time unit beats) and off in
//   milliseconds;
// - the preset section: eight memory slots, the store flip-flop, the list, load and save
//   buttons, the name box and the transition time's fader and box.
// User edits of the effect's parameters go to the host; the host's echo is not shown back on the
// control being edited.
class TestfxEditor {
public:
  static constexpr int GAIN = 0;
  static constexpr int TRIM = 1;
  static constexpr int POLARITY = 2;

  // Throws std::runtime_error when a picture or the font cannot be read.
  TestfxEditor(rezi::HostGuiInterface& host, rezi::GuiInterface& gui);
  ~TestfxEditor();
  TestfxEditor(const TestfxEditor&) = delete;
  TestfxEditor& operator=(const TestfxEditor&) = delete;

  void attach(direzi::WindowInterface& window);
  // Shows a parameter's value, unless it comes from the control being edited.
  void show_value(int index, float norm);

  direzi::Knob& use_gain_knob() { return _gain; }
  direzi::Knob& use_delay_knob() { return _delay; }
  direzi::LedButton& use_beats_button() { return _beats; }
  rezi::PresetManager& use_presets() { return _presets; }

private:
  // The gain knob's listener: the editor's, holding the gain as being edited while it sets it.
  class GainListener : public rezi::MainParamCtrlListener {
  public:
    explicit GainListener(int& editing) : _editing(editing) {}
    double change_num_val_user(double val, int priority) override;

  private:
    int& _editing;
  };
  // The LED button's listener: its position switches the delay knob's time unit.
  class BeatsListener : public direzi::DefaultEventListener {
  public:
    explicit BeatsListener(TestfxEditor& ed) : _ed(ed) {}
    double change_num_val(double val, int priority) override;

  private:
    TestfxEditor& _ed;
  };

  // Reads a picture of the bundle (throws when it cannot).
  direzi::Picture pic(const std::string& name);
  void set_beats(bool flag);

  rezi::HostGuiInterface& _host;
  std::vector<std::unique_ptr<direzi::PicDataInterface>> _pic_data;
  std::unique_ptr<direzi::FontInterface> _font;
  direzi::BackgroundItem _bkg;
  direzi::CtrlGroupItem _ctrls;
  int _editing = -1;

  direzi::Knob _gain;
  GainListener _gain_listener{_editing};
  // The gain's editor: one highlight, level 1.0 on index 0.
  PlainMainParamMgr _gain_editor;
  rezi::MasterMgr2 _master;
  direzi::Fader _trim;
  HostParamListener _trim_listener{_host, TRIM, _editing};
  direzi::Switch _polarity;
  HostParamListener _polarity_listener{_host, POLARITY, _editing};

  direzi::Knob _delay;
  rezi::TimeNotchHelper _delay_notches;
  direzi::LedButton _beats;
  BeatsListener _beats_listener{*this};

  direzi::PushButton _slots[testfx_skin::NBR_SLOTS];
  direzi::FlipFlop _store;
  direzi::PushButton _list;
  direzi::PushButton _load;
  direzi::PushButton _save;
  direzi::TextBox _name_box;
  direzi::Fader _time;
  direzi::TextBox _time_box;
  rezi::PresetManager _presets{testfx_skin::NBR_SLOTS};
};
