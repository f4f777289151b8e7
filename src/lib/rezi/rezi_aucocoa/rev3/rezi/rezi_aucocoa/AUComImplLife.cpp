// The adapter's construction, destruction and idle processing for the later effects. Only a
// product that has a background object gets one (the multi-band effect's, which makes delay
// rings on the main thread), run by the idle timer once the DSP starts it; otherwise the idle
// timer only forwards host automation. The host-facing operations are the shared ones
// (AUComImpl.cpp).
#include <stdexcept>

#include "platform/cocoa/Foundation.h"
#include "rezi/DspInterface.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/AUUtil.h"
#include "rezi/rezi_aucocoa/HostDspAUCocoa.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

// Every failure is caught and logged; the closing line is written in any case. An instance
// whose construction stopped early has no GUI, and its initialisation refuses to run.
AUComImpl::AUComImpl(ComponentInstance ci, AUBase* au_base_ptr, AUPlugInCmdInterface* plugin_cmd_ptr)
    : _au_base_ptr(au_base_ptr), _plugin_cmd_ptr(plugin_cmd_ptr), _component_instance(ci) {
  LocalAutoreleasePool pool;
  const PluginInfo& info = PluginInfo::use_instance();
  ZOLT_LOG_INFO("AUComImpl::AUComImpl entry...");
  ZOLT_LOG_INFO("AUComImpl::AUComImpl _gui_task_id=%1%", reinterpret_cast<uintptr_t>(_gui_task_id.get_task()));
  _plugin_path = info.plugin_path();
  try {
    set_up_environment();

    ZOLT_LOG_INFO("new PluginDsp...");
    _dsp_ptr = ProductDescriptor::use_instance().create_dsp();
    _host_dsp_ptr = new HostDspAUCocoa;
    create_bkg_object();

    load_factory_bank();
    create_gui_objects();
    wire_objects();
    create_midi_objects();
  }
  REZI_AU_CATCH_AND_LOG("AUComImpl::AUComImpl")
  ZOLT_LOG_INFO("AUComImpl::AUComImpl OK.");
}

AUComImpl::~AUComImpl() {
  LocalAutoreleasePool pool;
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl entry...");
  try {
    tear_down();
    // Most products of this revision have no background object: their teardown says nothing of one.
    if (get_bkg_ptr() != nullptr) delete_bkg_object();
  }
  REZI_AU_CATCH_AND_LOG("AUComImpl::~AUComImpl")
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl OK.");
}

// The background object's pass, then host automation: the changes queued off the main thread,
// then the gestures to close.
void AUComImpl::fx_idle_proc(EventLoopTimerRef, void* user_data) {
  AUComImpl* self = static_cast<AUComImpl*>(user_data);
  self->exec_bkg_thread();
  self->drain_deferred_changes();
  self->check_automation();
  // Parameter orders replaced by a setting file are freed here, once no host call reads them.
  self->_param_reorder.release_old_maps();
}

}  // namespace rezi
