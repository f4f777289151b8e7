// The adapter's construction, destruction and idle processing, with a background object when
// the product has one. The host-facing operations are in AUComImpl.cpp.
#include <stdexcept>

#include "platform/cocoa/Foundation.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/AUUtil.h"
#include "rezi/rezi_aucocoa/HostDspAUCocoa.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

// Builds the adapter's objects in dependency order, takes them down again, and runs the periodic
// work in between. The DSP and its host object come first, then the background object, factory
// bank, editor objects, wiring and MIDI. An exception during construction or destruction is logged
// and goes no further, so a failed instance still exists, holding whatever was made before the
// failure. The idle procedure later carries out work that the render left for it.
AUComImpl::AUComImpl(ComponentInstance ci, AUBase* au_base_ptr, AUPlugInCmdInterface* plugin_cmd_ptr)
    : _au_base_ptr(au_base_ptr), _plugin_cmd_ptr(plugin_cmd_ptr), _component_instance(ci) {
  LocalAutoreleasePool pool;
  const PluginInfo& info = PluginInfo::use_instance();
  const ProductDescriptor& product = ProductDescriptor::use_instance();
  ZOLT_LOG_INFO("AUComImpl::AUComImpl entry...");
  ZOLT_LOG_INFO("AUComImpl::AUComImpl _gui_task_id=%1%", reinterpret_cast<uintptr_t>(_gui_task_id.get_task()));
  _plugin_path = info.plugin_path();
  // Reserved now so that set_program_pi_and_host can copy a program name during render without
  // allocating.
  _off_main_name.reserve(ProgramSlot::NAME_LEN + 1);
  bool ok_flag = false;
  try {
    set_up_environment();

    ZOLT_LOG_INFO("new PluginDsp...");
    _dsp_ptr = product.create_dsp();
    _host_dsp_ptr = new HostDspAUCocoa;
    create_bkg_object();

    load_factory_bank();
    create_gui_objects();
    wire_objects();
    create_midi_objects();
    ok_flag = true;
  }
  REZI_AU_CATCH_AND_LOG("AUComImpl::AUComImpl")
  if (ok_flag) {
    ZOLT_LOG_INFO("AUComImpl::AUComImpl OK.");
  } else {
    ZOLT_LOG_ERROR("AUComImpl::AUComImpl failed.");
  }
}

AUComImpl::~AUComImpl() {
  LocalAutoreleasePool pool;
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl entry...");
  bool ok_flag = false;
  try {
    // The background object is deleted only after tear_down has finished with the others; if
    // tear_down throws, that deletion is skipped.
    tear_down();
    delete_bkg_object();
    ok_flag = true;
  }
  REZI_AU_CATCH_AND_LOG("AUComImpl::~AUComImpl")
  if (ok_flag) {
    ZOLT_LOG_INFO("AUComImpl::~AUComImpl OK.");
  } else {
    ZOLT_LOG_ERROR("AUComImpl::~AUComImpl failed.");
  }
}

void AUComImpl::fx_idle_proc(EventLoopTimerRef, void* user_data) {
  // The timer must have been installed with this adapter as its user data, and must not fire after
  // the adapter is destroyed.
  AUComImpl* self = static_cast<AUComImpl*>(user_data);
  self->exec_bkg_thread();
  // Queued changes are drained before the editor's idle call, so it already has the values set
  // during render.
  self->drain_deferred_changes();
  if (self->_gui_ptr != nullptr) self->_gui_ptr->idle();
  self->check_automation();
  // Parameter orders replaced by a setting file are freed here, once no host call reads them.
  self->_param_reorder.release_old_maps();
}

}  // namespace rezi
