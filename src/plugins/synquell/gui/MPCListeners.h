#pragma once
// The controls of the MIDI-modulation section: source button and menu with its source text,
// sensitivity knob with its value text, curve spin with its picture, and the preset button and
// menu with the preset text. Each edits one hidden parameter; every change of it, from here,
// a preset or the DSP, comes back as a value change that updates check marks and displays.

#include <vector>

#include <HPTbListener.h>
#include "direzi/MenuDelimiter.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuListenerInterface.h"
#include "rezi/HPListenerBase.h"
#include "rezi/MPCMidiSrcType.h"

namespace direzi {
class TextBox;
}
namespace rezi {
class MPCPresetConf;
}

class MPCSrcCtrlListener;

class MPCSrcMenuListener : public direzi::MenuListenerInterface {
public:
  void init(MPCSrcCtrlListener& listener, rezi::MPCMidiSrcType::SrcType src) {
    _listener_ptr = &listener;
    _src = src;
  }
  int do_act() override;

private:
  MPCSrcCtrlListener* _listener_ptr = nullptr;
  int _src = -1;
};

class MPCSrcCtrlListener : public rezi::MCListenerBase {
public:
  static constexpr int _order_list_size = 22;
  // The source of each menu entry: none, the key sources, then the wheel and controllers.
  static const int _order_list[_order_list_size];

  MPCSrcCtrlListener();
  MPCSrcCtrlListener(const MPCSrcCtrlListener&) = delete;
  MPCSrcCtrlListener& operator=(const MPCSrcCtrlListener&) = delete;

  void build_menu();
  // Checks the entry of source s alone.
  void refresh_menu(int src);
  // "Not connected" for -1, else the source's long name, in the slot's display box.
  void update_text(int src);
  void select_src(rezi::MPCMidiSrcType::SrcType src);
  void open_menu();
  void send_custom_event(long type, void* data_ptr) override;
  double change_num_val(double val, int priority) override;
  direzi::MenuList& use_menu() { return _menu; }

private:
  struct Entry {
    direzi::MenuItem _item;
    MPCSrcMenuListener _listener;
  };
  direzi::MenuList _menu;
  direzi::MenuDelimiter _title;
  Entry _entry_arr[_order_list_size];
  direzi::MenuDelimiter _separator;
};

class MPCSensCtrlListener : public rezi::MCListenerBase {
public:
  void update_text(double val);
  double change_num_val(double val, int priority) override;
};

class MPCCurveCtrlListener : public rezi::MCListenerBase {
public:
  // Picture c of the slot's picture layer visible, the others not.
  void update_pic_array(int curve);
  double change_num_val(double val, int priority) override;
};

class MPCPresetCtrlListener;

class MPCPresetMenuListener : public direzi::MenuListenerInterface {
public:
  void init(MPCPresetCtrlListener& listener, int preset) {
    _listener_ptr = &listener;
    _preset = preset;
  }
  int do_act() override;

private:
  MPCPresetCtrlListener* _listener_ptr = nullptr;
  int _preset = -1;
};

class MPCPresetCtrlListener : public rezi::HPListenerBase {
public:
  explicit MPCPresetCtrlListener(const rezi::MPCPresetConf& conf);
  MPCPresetCtrlListener(const MPCPresetCtrlListener&) = delete;
  MPCPresetCtrlListener& operator=(const MPCPresetCtrlListener&) = delete;

  void set_display(direzi::TextBox& tb) { _display_ptr = &tb; }
  // After the parameter is associated: "Custom", then the preset names.
  void build_menu();
  void refresh_menu(int preset);
  void update_text(double val);
  void select_preset(int preset);
  void open_menu();
  void send_custom_event(long type, void* data_ptr) override;
  double change_num_val(double val, int priority) override;
  direzi::MenuList& use_menu() { return _menu; }
  int get_nbr_presets() const { return _nbr_presets; }

private:
  struct Entry {
    direzi::MenuItem _item;
    MPCPresetMenuListener _listener;
  };
  direzi::TextBox* _display_ptr = nullptr;
  direzi::MenuList _menu;
  direzi::MenuDelimiter _title;
  std::vector<Entry> _entry_arr;  // sized once: the items' listeners point into it
  int _nbr_presets = 0;
};

// The preset text box: typed preset names or numbers.
class MPCPresetTbListener : public HPTbListener {};
