#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "direzi/FontInterface.h"

#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/Diode.h"
#include "direzi/FlipFlop.h"
#include "direzi/PicDataInterface.h"
#include "direzi/PictureLayer.h"
#include "direzi/PotInterp.h"
#include "direzi/PushButton.h"
#include "direzi/SideClick.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "direzi/VuMeterWrapper.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/NumValTbListener.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessPreMgr.h"
#include "test_effect/TestfxSkin.h"
#include "test_product/HostParamListener.h"
#include "test_product/TesttoneParams.h"

namespace direzi {
class WindowInterface;
}
namespace rezi {
class GuiInterface;
}

// The test effect's editor over the toolkit's second revision: the background picture, the
// gain as an interpolating knob (testfx_skin: at the place of the first revision's knob), which
// draws a value between two frames as their blend, with side-click zones that glide it down or
// up, and its value box (typed values move the knob); the trim as a spin; and the preset row over a shaded panel (a multiplying picture
// layer): the store/recall
// flip-flop, "all", "load", "save", twelve memories (recalls cross-fade over 0.3 s) and their
// key LEDs, which a meter wrapper's tick brings up to date. User edits go to the host, held
// while the knob's button is down.
class TestfxEditor {
public:
  static constexpr int GAIN = 0;
  static constexpr int TRIM = 1;
  static constexpr float TRANSITION_TIME = 0.3f;
  static constexpr double TICK_PERIOD = 0.05;

  // Throws std::runtime_error when a picture cannot be read. Without the GUI object the editor
  // has no preset row.
  explicit TestfxEditor(rezi::HostGuiInterface& host, rezi::GuiInterface* gui = nullptr);
  TestfxEditor(const TestfxEditor&) = delete;
  TestfxEditor& operator=(const TestfxEditor&) = delete;
  ~TestfxEditor();

  void attach(direzi::WindowInterface& window);
  // After the window has opened: the editor's tick starts.
  void on_open();
  // Shows a parameter's value, unless it comes from the widget being edited.
  void show_value(int index, float norm);

  direzi::PotInterp& use_knob() { return _knob; }

private:
  // The editor's tick: the key LEDs move on and are shown.
  class TickListener : public direzi::DefaultEventListener {
  public:
    explicit TickListener(TestfxEditor& editor) : _editor(editor) {}
    void send_custom_event(long id, void* data_ptr) override;

  private:
    TestfxEditor& _editor;
  };

  // The gain's value editor: the knob is its value control, the box its value box. It has no
  // master and selects nothing; the host hears the knob through its own listener.
  class GainEditor : public rezi::NumParamMgrInterface {
  protected:
    void do_select() override {}
    void do_change_time_unit(const rezi::TimeUnit&) override {}
  };
  // The knob's second listener: each value the knob takes is written into the box (through the
  // editor's GUI-side copy of the gain); it sends nothing to the host and refuses nothing.
  class GainTextListener : public rezi::NumValListenerInterface {
  public:
    void activate() override {}
    bool can_num_val_be_changed(int) override { return true; }
    bool reserve_num_val(int) override { return true; }
    void release_num_val(int) override {}
    double change_num_val_user(double val, int) override { return val; }
    double change_num_val(double val, int priority) override;
  };

  direzi::Picture load(const std::string& name);
  void tick();

  rezi::HostGuiInterface& _host;
  std::vector<std::unique_ptr<direzi::PicDataInterface>> _data_arr;
  direzi::BackgroundItem _bkg;
  direzi::CtrlGroupItem _ctrls;
  direzi::PotInterp _knob;
  direzi::SideClick _side;
  int _editing = -1;
  HostParamListener _knob_listener{_host, GAIN, _editing};
  TesttoneParamGain _gain_param;
  GainEditor _gain_editor;
  GainTextListener _gain_text_listener;
  std::unique_ptr<direzi::FontInterface> _font;
  direzi::TextBox _val_box;
  direzi::Spin _spin;
  HostParamListener _spin_listener{_host, TRIM, _editing};
  direzi::PictureMultiply _shade;

  direzi::FlipFlop _store;
  std::array<direzi::PushButton, 3> _buttons;  // all, load, save
  std::array<direzi::PushButton, testfx_skin::NBR_MEM> _mem_arr;
  std::array<direzi::Diode, testfx_skin::NBR_MEM> _led_arr;
  rezi::TessLedMgr<testfx_skin::NBR_MEM> _leds;
  std::unique_ptr<rezi::TessPreMgr> _presets;
  direzi::VuMeterWrapper _meter;
  TickListener _tick_listener{*this};
};
