#pragma once

#include <memory>

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/FontInterface.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuListenerInterface.h"
#include "direzi/PicDataInterface.h"
#include "direzi/PicLayer.h"
#include "direzi/TextBox.h"
#include "TesttoneKeyboard.h"
#include "TesttoneParamEditors.h"

#include "TesttoneWidgets.h"

namespace direzi {
class WindowInterface;
}
namespace rezi {
class DspInterface;
class HostGuiInterface;
}

// The test product's editor: a background picture, a logo on a picture layer, a text box that
// shows the gain and takes a typed one, and a box that shows the waveform and pops up a menu
// of the waveforms. Edits go to the host with the priority of user edits.
class TesttoneEditor {
public:
  static constexpr int WIDTH = 320;
  static constexpr int HEIGHT = 200;
  static constexpr int PRIORITY_USER = 200;
  static constexpr long BKG_COLOUR = 0x203040;
  static constexpr long LOGO_COLOUR = 0xC08020;
  static constexpr long TEXT_COLOUR = 0xFFFFFF;
  static constexpr int LOGO_X = 260;
  static constexpr int LOGO_Y = 20;
  static constexpr int LOGO_SIZE = 40;
  static constexpr int BOX_X = 20;
  static constexpr int GAIN_Y = 40;
  static constexpr int WAVE_Y = 80;
  static constexpr int BOX_W = 100;
  static constexpr int BOX_H = 16;
  // The font that the bundle's build writes: a block per character, 6 pixels apart, glyph rows
  // 1 to 8 of 10.
  static constexpr int GLYPH_ADVANCE = 6;
  static constexpr int LINE_HEIGHT = 10;

  // Pictures and font by name from the bundle's resources ("testtone_bkg", "testtone_logo",
  // "testtone_font"); throws std::runtime_error when one cannot be read.
  TesttoneEditor(rezi::DspInterface& dsp, rezi::HostGuiInterface& host);
  TesttoneEditor(const TesttoneEditor&) = delete;
  TesttoneEditor& operator=(const TesttoneEditor&) = delete;

  // Sets the window's roots and lays the trees out.
  void attach(direzi::WindowInterface& window);
  // Shows the parameter's current value (gain or waveform); others are not shown.
  void show_param(int index);
  void show_value(int index, float norm);

  direzi::TextBox& use_gain_box() { return _gain_box; }
  direzi::TextBox& use_wave_box() { return _wave_box; }
  TesttoneParamEditors& use_param_editors() { return *_param_editors; }
  TesttoneWidgets& use_widgets() { return _widgets; }
  // Null over a DSP other than the product's.
  TesttoneKeyboard* use_keyboard() { return _keyboard.get(); }

private:
  class GainListener : public direzi::DefaultEventListener {
  public:
    explicit GainListener(TesttoneEditor& ed) : _ed(ed) {}
    void send_custom_event(long id, void* data_ptr) override;

  private:
    TesttoneEditor& _ed;
  };
  class WaveBoxListener : public direzi::DefaultEventListener {
  public:
    explicit WaveBoxListener(TesttoneEditor& ed) : _ed(ed) {}
    void send_custom_event(long id, void* data_ptr) override;

  private:
    TesttoneEditor& _ed;
  };
  class WaveItemListener : public direzi::MenuListenerInterface {
  public:
    WaveItemListener(TesttoneEditor& ed, float norm) : _ed(ed), _norm(norm) {}
    int do_act() override;

  private:
    TesttoneEditor& _ed;
    float _norm;
  };

  void set_from_user(int index, float norm);

  rezi::DspInterface& _dsp;
  rezi::HostGuiInterface& _host;
  std::unique_ptr<direzi::PicDataInterface> _bkg_data;
  std::unique_ptr<direzi::PicDataInterface> _logo_data;
  std::unique_ptr<direzi::FontInterface> _font;
  direzi::BackgroundItem _bkg;
  direzi::CtrlGroupItem _ctrls;
  direzi::PicLayer _logo;
  direzi::TextBox _gain_box;
  direzi::TextBox _wave_box;
  GainListener _gain_listener{*this};
  WaveBoxListener _wave_box_listener{*this};
  direzi::MenuList _wave_menu;
  direzi::MenuItem _sine_item{"Sine", false, true, false};
  direzi::MenuItem _square_item{"Square", false, true, false};
  WaveItemListener _sine_listener{*this, 0.0f};
  WaveItemListener _square_listener{*this, 1.0f};
  TesttoneWidgets _widgets{_host};
  std::unique_ptr<TesttoneParamEditors> _param_editors;
  std::unique_ptr<TesttoneKeyboard> _keyboard;
};
