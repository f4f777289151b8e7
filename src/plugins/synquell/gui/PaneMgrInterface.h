#pragma once
// The pane switcher: panes 0 preset browser, 1 oscillators, 2 effect.

class PaneMgrInterface {
public:
  virtual ~PaneMgrInterface() = default;
  virtual int get_nbr_pane() const = 0;
  virtual void show_pane(int pane) = 0;
};
