/*
 * Runs the plug-in's periodic work on the main event loop. The constructor's repeating timer calls
 * back with this object, and each tick does background work, replays queued changes to the host,
 * then closes finished edit gestures. The dispatcher pumps that loop after main-thread host calls,
 * so the timers also advance where the host runs no such loop.
 */
#include "rezi/rezi_vst2cocoa/Vst2CocoaPlugin.h"

#include <new>
#include <stdexcept>

#include "platform/carbon/Folders.h"
#include "rezi/BkgInterface.h"
#include "rezi/SharedPresetDir.h"
#include "rezi/PluginInfo.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaEditor.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

Vst2CocoaPlugin::Vst2CocoaPlugin(audioMasterCallback audio_master, DspInterface* dsp, GuiInterface* gui,
                                 MidiReceiverInterface* receiver, const BankManager& bank, VstInt32 unique_id)
    : Vst2Plugin(audio_master, dsp, gui, receiver, bank, unique_id) {
  if (gui != nullptr) _editor = new Vst2CocoaEditor(this, *gui);  // registers itself: the base owns it
  InstallEventLoopTimer(GetCurrentEventLoop(), 0, TIMER_INTERVAL * kEventDurationSecond,
                        NewEventLoopTimerUPP(fx_idle_proc), this, &_timer);
}

Vst2CocoaPlugin::~Vst2CocoaPlugin() {
  try {
    // A host that closes the plug-in with its editor open: the GUI closes before it goes.
    if (_editor != nullptr && _editor->isOpen()) _editor->close();
    restore();
  } catch (...) {
  }
  _bkg_flag.store(false);
  // The timer holds a bare pointer to this object, so it is removed outside the try, even when
  // closing or restoring threw.
  if (_timer != nullptr) RemoveEventLoopTimer(_timer);
  _timer = nullptr;
}

VstIntPtr Vst2CocoaPlugin::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  VstIntPtr r = 0;
  try {
    r = Vst2Plugin::dispatcher(opcode, index, value, ptr, opt);
  } catch (...) {
    r = 0;
  }
  // Not from the timers themselves (a host answering a gesture call may call back).
  static thread_local bool pumping = false;
  // effClose is tested first: a VST 2 effect may delete itself on that call, so nothing of this
  // object is used after it. The flag is shared by all instances on the thread, so a nested call
  // into another instance does not pump either.
  if (opcode != effClose && opcode != effProcessEvents && on_main_thread() && !pumping) {
    pumping = true;
    zolt_event_loop_pump(sys::get_time_stamp());
    pumping = false;
  }
  return r;
}

void Vst2CocoaPlugin::exec_bkg_thread() {
  if (_bkg_flag.load() && use_bkg() != nullptr) use_bkg()->process();
}

void Vst2CocoaPlugin::fx_idle_proc(EventLoopTimerRef, void* user_data) {
  auto* self = static_cast<Vst2CocoaPlugin*>(user_data);
  if (self == nullptr) return;
  try {
    self->exec_bkg_thread();
    // Replaying a queued change can open a gesture, so this comes before the check that closes
    // them.
    self->drain_host_changes();
    self->check_automation();
  } catch (const std::runtime_error& e) {
    ZOLT_LOG_ERROR("runtime_error catched in Vst2CocoaPlugin::fx_idle_proc : '%1%'", e.what());
  } catch (const std::bad_alloc&) {
    ZOLT_LOG_ERROR("bad_alloc catched in Vst2CocoaPlugin::fx_idle_proc.");
  } catch (...) {
    ZOLT_LOG_ERROR("Unknow exception catched in Vst2CocoaPlugin::fx_idle_proc.");
  }
}

void Vst2CocoaPlugin::request_tempo_gui_refresh_from_process(double tempo) {
  if (_editor != nullptr) _editor->request_tempo_refresh(tempo);
}

std::string Vst2CocoaPlugin::do_get_plugin_dir() {
  if (PluginInfo::use_instance().is_preset_shared()) {
    ZOLT_LOG_INFO("shared presets activated");
    return get_shared_preset_dir();
  }
  zolt::sys::FileRefSPtr lib = zolt::sys::FileRefFactory::from_folder_type(kLocalDomain, kDomainLibraryFolderType);
  // An empty result means no folder is known; get_plugin_dir then appends no relative part.
  if (lib.get() == nullptr) return std::string();
  try {
    return lib->to_utf8_path() + "/Audio/Plug-Ins/VST";
  } catch (...) {
    return std::string();
  }
}

}  // namespace rezi
