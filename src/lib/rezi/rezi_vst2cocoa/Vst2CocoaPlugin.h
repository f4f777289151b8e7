#pragma once

#include <atomic>

#include "platform/carbon/events/CarbonEvents.h"
#include "rezi/rezi_vst2cocoa/Vst2Plugin.h"

namespace rezi {

class Vst2CocoaEditor;

// The plug-in object of the macOS form: the 10 ms plug-in timer (background work, host
// notifications of changes made off the main thread, closing of edit gestures), the plug-in
// folder and the tempo hand-over to the editor.
//
// There is no editor in this form yet: the effect has no editor flag and get_editor answers
// null; the tempo waits in the pending tempo that the editor will take.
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
  Vst2CocoaEditor* get_editor() const { return nullptr; }
  static void fx_idle_proc(EventLoopTimerRef timer, void* user_data);

  void request_tempo_gui_refresh_from_process(double tempo) override;
  // The tempo that waits for the editor, 0 when none; taking it clears it.
  double take_pending_tempo() { return _pending_tempo.exchange(0.0); }
  std::string do_get_plugin_dir() override;

private:
  std::atomic<bool> _bkg_flag{false};
  std::atomic<double> _pending_tempo{0.0};
  EventLoopTimerRef _timer = nullptr;
};

}  // namespace rezi
