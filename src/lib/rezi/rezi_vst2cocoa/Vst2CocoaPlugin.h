#pragma once

#include <atomic>

#include "platform/carbon/events/CarbonEvents.h"
#include "rezi/rezi_vst2cocoa/Vst2Plugin.h"

namespace rezi {

class Vst2CocoaEditor;

// The plug-in object of the macOS form: the Cocoa editor (when the product has a GUI), the 10 ms
// plug-in timer (background work, host notifications of changes made off the main thread,
// closing of edit gestures), the plug-in folder and the tempo hand-over to the editor.
class Vst2CocoaPlugin : public Vst2Plugin {
public:
  static constexpr double TIMER_INTERVAL = 0.01;

  Vst2CocoaPlugin(audioMasterCallback audio_master, DspInterface* dsp, GuiInterface* gui,
                  MidiReceiverInterface* receiver, const BankManager& bank, VstInt32 unique_id);
  ~Vst2CocoaPlugin() override;

  // Main-thread calls also fire the due timers of the event loop, which no foreign host pumps.
  VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

  int start_bkg_thread() {
    _bkg_flag.store(true);
    return 0;
  }
  void stop_bkg_thread() { _bkg_flag.store(false); }
  void exec_bkg_thread();
  // Null when the product has no GUI; owned by the effect base.
  Vst2CocoaEditor* get_editor() const { return _editor; }
  static void fx_idle_proc(EventLoopTimerRef timer, void* user_data);

  void request_tempo_gui_refresh_from_process(double tempo) override;
  std::string do_get_plugin_dir() override;

private:
  Vst2CocoaEditor* _editor = nullptr;
  std::atomic<bool> _bkg_flag{false};
  EventLoopTimerRef _timer = nullptr;
};

}  // namespace rezi
