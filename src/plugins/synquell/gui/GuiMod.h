/*
 * Owns the LFO and envelope editor parts by value and passes the gui to both in init(). The
 * references it returns are valid as long as this object lives.
 */
#pragma once
// The modulation editor parts: LFO and ADSR.

#include <GuiLfo.h>
#include <GuiModAdsr.h>

class GuiMod {
public:
  virtual ~GuiMod() = default;
  long init(FBTessalyGui& gui) {
    _gui_lfo.init(gui);
    _gui_adsr.init(gui);
    return 0;
  }
  long build() { return 0; }
  void restore() {}
  GuiLfo& use_gui_lfo() { return _gui_lfo; }
  const GuiLfo& use_gui_lfo() const { return _gui_lfo; }
  GuiModAdsr& use_gui_adsr() { return _gui_adsr; }
  const GuiModAdsr& use_gui_adsr() const { return _gui_adsr; }
  GuiLfo& use_lfo() { return _gui_lfo; }
  GuiModAdsr& use_adsr() { return _gui_adsr; }

private:
  GuiLfo _gui_lfo;
  GuiModAdsr _gui_adsr;
};
