#pragma once
// What the effects' editors share: the links to the host bridge, the DSP object and the toolkit
// window, the fixed window size, the set-up (the skin loaded, then the controls built once), the
// host's values to the controls, and the one way the editor opens in a host view and closes
// again. A product's editor derives from it, loads its skin, builds its controls and says what
// its own open and close do (controls to the DSP's values, meters and detectors on or off,
// timers).

#include "rezi/GuiInterface.h"

namespace direzi {
class WindowInterface;
}

namespace rezi {

class MetaControlList;
class PresetManager;

class EffectGui : public GuiInterface {
public:
  EffectGui(const EffectGui&) = delete;
  EffectGui& operator=(const EffectGui&) = delete;

  // The host bridge's init, then the skin (load): throws std::runtime_error "<name>::init() :
  // Cannot initialize GUI." when it does not load. An editor built at its first opening loads
  // its skin then instead.
  int init() override;
  // Builds the editor once (build); later calls do nothing. Throws std::runtime_error
  // "<name>::set_default_state() : Cannot build GUI." without the DSP or the host bridge, or
  // when the build fails; the editor then stays unbuilt. An editor built at its first opening
  // does nothing here.
  void set_default_state() override;
  // Loads the skin and builds the editor if neither was done: 0 when built. The controls then
  // show every parameter's value of now (the host's values sent before reached none). A skin or
  // a build that failed once is not tried again. Main thread.
  int ensure_built();
  // A host value to its control; ignored before the build and for an index outside the
  // meta-control list.
  void set_param(int index, float norm_value, int priority) override;
  // Shows top layer 0, 1 or 2 of a parameter's control; ignored before the build and for an
  // index outside the list or another layer.
  void set_control_top_layer_pic(int index, int layer) override;
  // One meta-control per DSP parameter, filled by the build.
  virtual MetaControlList& use_mcl() = 0;

  HostGuiInterface* get_host() const override { return _host_ptr; }
  void set_host(HostGuiInterface& host) override { _host_ptr = &host; }
  DspInterface* get_dsp() const override { return _dsp_ptr; }
  // Also takes the DSP's number of parameters.
  void set_dsp(DspInterface& dsp) override;
  void set_msg_mgr_ptr(void* msg_mgr) override { _window_ptr = msg_mgr; }
  void* get_msg_mgr_ptr() const override { return _window_ptr; }
  void get_max_window_size(int& width, int& height) const override;
  void get_window_size(int& width, int& height) const override { get_max_window_size(width, height); }
  // Refused (-1) without a window or when the editor cannot be built (ensure_built); an open
  // editor stays as it is.
  // The window's error otherwise: a window that fails to open leaves the editor closed, with
  // what the product's open started undone.
  int open(void* parent_view) final;
  // Closes an open editor; nothing otherwise.
  int close() final;
  void set_hidden_param(int, float) override {}
  // A bank the host restored, or the DSP handed up, becomes the editor's memories
  // (use_memories), whether the editor is built, open or not yet opened; nothing is sent back.
  void update_bank(const BankManager& bank) override;

  bool is_built() const { return _built_flag; }
  bool is_opened() const { return _opened_flag; }

protected:
  // name_0: the editor's class name for the log; width x height: its window.
  // build_at_open: the skin is read and the controls built when the editor first opens, not
  // with the instance, for a product whose editor has nothing to hold before then.
  EffectGui(const char* name_0, int width, int height, bool build_at_open = false)
      : _width(width), _height(height), _name_0(name_0), _build_at_open_flag(build_at_open) {}
  ~EffectGui() override = default;

  // The skin's pictures and fonts; 0 when they loaded.
  virtual int load() = 0;
  // The controls, bound to the DSP's parameters, and the window's trees; 0 when built.
  virtual int build() = 0;
  // Before the window opens: the controls to the DSP's values and what the editor shows while
  // it is open.
  virtual void do_open() = 0;
  // After the window opened.
  virtual void do_opened() {}
  // After a window failed to open: undoes what do_open started.
  virtual void do_open_failed() {}
  // Before the window closes: undoes do_open and do_opened.
  virtual void do_close() {}
  // The editor's memories: the preset manager whose slots are the host's program list, or none.
  virtual PresetManager* use_memories() { return nullptr; }

  direzi::WindowInterface* use_window() const { return static_cast<direzi::WindowInterface*>(_window_ptr); }
  // The editor owns its window and its host bridge; its destructor calls this first, so that
  // the window goes before the controls.
  void delete_window_and_host();

  HostGuiInterface* _host_ptr = nullptr;
  DspInterface* _dsp_ptr = nullptr;
  void* _window_ptr = nullptr;
  int _nbr_param = 0;
  bool _built_flag = false;
  const int _width;
  const int _height;

private:
  const char* _name_0;
  const bool _build_at_open_flag;
  bool _loaded_flag = false;
  bool _failed_flag = false;
  bool _opened_flag = false;
};

}  // namespace rezi
