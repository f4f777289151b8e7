#pragma once
// What a keyboard section offers the Tess listeners and the hold flip-flop.

class GuiKeyboardInterface {
public:
  virtual ~GuiKeyboardInterface() = default;

  void set_tessaly_mode(int mode) { do_set_tessaly_mode(mode); }
  void set_tessaly_offset(int offset) { do_set_tessaly_offset(offset); }
  void set_toggle_mode(bool flag) { do_set_toggle_mode(flag); }

protected:
  virtual void do_set_tessaly_mode(int mode) = 0;
  virtual void do_set_tessaly_offset(int offset) = 0;
  virtual void do_set_toggle_mode(bool flag) = 0;
};
