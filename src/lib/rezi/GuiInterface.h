#pragma once

namespace rezi {

class BankManager;
class DspInterface;
class HostGuiInterface;

// What a product's GUI object offers the host adapters.
class GuiInterface {
public:
  virtual ~GuiInterface() = default;

  virtual int init() = 0;
  virtual void set_default_state() = 0;
  virtual void restore() = 0;
  virtual HostGuiInterface* get_host() const = 0;
  virtual void set_host(HostGuiInterface& host) = 0;
  virtual DspInterface* get_dsp() const = 0;
  virtual void set_dsp(DspInterface& dsp) = 0;
  // The toolkit window the editor draws into; the GUI object owns it from then on.
  virtual void set_msg_mgr_ptr(void* msg_mgr) = 0;
  virtual void* get_msg_mgr_ptr() const = 0;
  virtual void get_max_window_size(int& width, int& height) const = 0;
  virtual void get_window_size(int& width, int& height) const = 0;
  // 0, or the window's error; an editor that was never built cannot open.
  virtual int open(void* parent_view) = 0;
  virtual int close() = 0;
  // A change made elsewhere: the controls follow it without sending it back.
  virtual void set_param(int index, float norm_value, int priority) = 0;
  virtual void set_hidden_param(int index, float norm_value) = 0;
  virtual void update_bank(const BankManager& bank) = 0;
  virtual void set_tempo(float bpm) = 0;
  virtual void set_control_top_layer_pic(int control, int layer) = 0;
  // The adapter's idle timer, on the main thread: the GUI applies what other threads recorded.
  virtual void idle() {}
};

// The adapters' call of init: an editor that cannot be made (its skin did not load) is logged
// and the instance goes on without it. Answers init's result, or -1 after such an error.
int init_gui(GuiInterface& gui);

}  // namespace rezi
