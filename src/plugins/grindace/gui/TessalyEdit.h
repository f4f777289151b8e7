#pragma once
// The keyboard morph's pieces on the preset page: the edit elements that show the text boxes of
// the morph knob activated last, the key LEDs' listener and the "Tessaly Mapping" menu of the
// keyboard's octave offset. GUI thread only.

#include <cmath>
#include <vector>

#include "direzi/DefaultEventListener.h"
#include "rezi/HPListenerBase.h"
#include "rezi/TessalyListeners.h"

namespace direzi {
class CtrlGroupItem;
class TextBox;
}  // namespace direzi

class TessalyEditElement;

// Which element's boxes are shown, and the group that shows them.
class TessalyEditMgr {
public:
  virtual ~TessalyEditMgr() = default;

  void set_edit_cgi(direzi::CtrlGroupItem& cgi) { _edit_cgi = &cgi; }
  direzi::CtrlGroupItem* use_edit_cgi() const { return _edit_cgi; }
  void set_active_element(TessalyEditElement& elt) { _active = &elt; }
  TessalyEditElement* get_active_element() const { return _active; }

private:
  TessalyEditElement* _active = nullptr;
  direzi::CtrlGroupItem* _edit_cgi = nullptr;
};

class TessalyEditListener;

// One knob's text boxes, shown while the knob is the last one activated.
class TessalyEditElement {
public:
  virtual ~TessalyEditElement() = default;

  void init(TessalyEditMgr& mgr, TessalyEditListener& listener, const std::vector<direzi::TextBox*>& tb_list);
  // Without a manager or its group (before init, after restore) both do nothing; so does hide
  // while the element's listener is attached to no knob.
  void show();
  void hide();
  // Hides the active element and shows this one, unless this one is already active.
  void notify_activation();
  void restore();

  const std::vector<direzi::TextBox*>& use_tb_list() const { return _tb_list; }

private:
  std::vector<direzi::TextBox*> _tb_list;
  TessalyEditMgr* _mgr = nullptr;
  TessalyEditListener* _listener = nullptr;
};

// Attached to a knob: activating the knob activates the element.
class TessalyEditListener : public direzi::DefaultEventListener {
public:
  void set_element(TessalyEditElement& elt) { _element = &elt; }
  void activate() override;

private:
  TessalyEditElement* _element = nullptr;
};

// Copies one key's level in the morph into an LED on the LED's ticks, when it moved by more than
// 1e-9 (or the difference is no number).
class TessalyVuListener : public rezi::TessalyVuListenerBase {
protected:
  bool is_changed(float val, float last) const override { return !(std::fabs(double(val) - double(last)) <= 1e-9); }
};

class TessListenerOffset;
using TessListenerOffsetMenu = rezi::TessalyMenuItemListener<TessListenerOffset, double>;

// The keyboard mapping (hidden parameter 2) as the "Tessaly Mapping" menu: "All octaves" (-2),
// "No MIDI control" (-1), "Octave 1" (0) to "Octave 10" (9). A choice is sent over the
// hidden-parameter bus; the ticks follow the value that comes back.
class TessListenerOffset : public rezi::HPListenerBase {
public:
  enum { NBR_ITEMS = 12, LOWEST = -2 };

  void init() { build_menu(); }
  void build_menu();
  direzi::MenuNodeInterface& use_menu_list() { return _menu._menu; }
  direzi::MenuItem& use_item(int i) { return _menu._item_arr[i]; }
  void menu_set_val(double val);
  // Ticks the entry nearest to val (in octaves), none outside the menu.
  void refresh_menu(double val);
  void update_display() override;
  double change_num_val(double val, int priority) override;

private:
  rezi::TessalyMenu<TessListenerOffset, double, NBR_ITEMS> _menu;
};
