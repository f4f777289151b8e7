// The entry of a VST 2 deliverable. Each deliverable compiles it once with its product binding:
//
//   struct MyProductVst2 {
//     static void cpu_setup();             // the product's processor-specific set-up, or nothing
//     static rezi::DspInterface* create_dsp();
//     static rezi::BkgInterface* create_bkg();  // null when the product has no background object
//     static rezi::GuiInterface* create_gui();
//   };
//   REZI_VST2_PLUGIN_MAIN(MyProductVst2)
//
// Bindings: the test product (test/lib/rezi/test_product/vst2).
#pragma once

#include <exception>

#include "platform/vst2/Vst2Types.h"
#include "rezi/BankManager.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/PluginEnv.h"
#include "rezi/PluginInfo.h"
#include "rezi/rezi_vst2cocoa/HostDspVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/HostGuiVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaPlugin.h"
#include "sys/sys_mac/ResourceManager.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

// The objects the factory has made so far, destroyed exactly once when it fails: what the
// plug-in object took over goes with it, a bridge already handed to its side goes with that
// side.
struct Vst2FactoryObjects {
  DspInterface* dsp = nullptr;
  BkgInterface* bkg = nullptr;
  GuiInterface* gui = nullptr;
  HostDspVst2Cocoa* host_dsp = nullptr;
  HostGuiVst2Cocoa* host_gui = nullptr;
  Vst2CocoaPlugin* plugin = nullptr;
  bool plugin_owns_objects = false;
  bool dsp_owns_host = false;
  bool gui_owns_host = false;

  void destroy() {
    if (plugin != nullptr) {
      delete plugin;
    } else if (!plugin_owns_objects) {
      delete dsp;
      delete bkg;
      delete gui;
    }
    if (!dsp_owns_host) delete host_dsp;
    if (!gui_owns_host) delete host_gui;
    *this = Vst2FactoryObjects();
  }
};

template <class Binding>
AEffect* create_aeffect(audioMasterCallback host) {
  const PluginInfo& info = PluginInfo::use_instance();
  PluginEnv::open_log("VST");
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  if (!PluginEnv::set_plugin_paths(".Macho.Vst", "***shared presets activated***")) return nullptr;
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0) return nullptr;

  AEffect* answer = nullptr;
  BankManager bank;
  Vst2FactoryObjects obj;
  bool ok_flag = false;
  try {
    ZOLT_LOG_INFO("main entry...");
    Binding::cpu_setup();
    ZOLT_LOG_INFO("new PluginDsp...");
    obj.dsp = Binding::create_dsp();
    obj.bkg = Binding::create_bkg();
    ZOLT_LOG_INFO("new HostDspVst2Cocoa...");
    obj.host_dsp = new HostDspVst2Cocoa;
    ZOLT_LOG_INFO("new PluginGui...");
    obj.gui = Binding::create_gui();
    ZOLT_LOG_INFO("new HostGuiVst2Cocoa...");
    obj.host_gui = new HostGuiVst2Cocoa;
    ZOLT_LOG_INFO("Vst2CocoaPlugin::load_bank_from_rsc...");
    if (Vst2Plugin::load_bank_from_rsc("static_presets", bank) != 0) throw -1;
    if (obj.bkg != nullptr) {
      obj.dsp->set_bkg(*obj.bkg);
      obj.bkg->set_dsp(*obj.dsp);
    }
    ZOLT_LOG_INFO("new Vst2CocoaPlugin...");
    MidiReceiverInterface* receiver = dynamic_cast<MidiReceiverInterface*>(obj.dsp);
    // From here the plug-in object owns the DSP, GUI and background objects, even when its
    // constructor fails (it destroys them then).
    obj.plugin_owns_objects = true;
    obj.plugin = new Vst2CocoaPlugin(host, obj.dsp, obj.gui, receiver, bank, VstInt32(info.plugin_fcc_id()));
    ZOLT_LOG_INFO("host_dsp_ptr->set_plugin...");
    obj.host_dsp->set_plugin(*obj.plugin);
    obj.dsp->set_host(*obj.host_dsp);
    obj.dsp_owns_host = true;
    obj.host_gui->set_plugin(*obj.plugin);
    if (obj.gui != nullptr) {
      obj.gui->set_host(*obj.host_gui);
      obj.gui_owns_host = true;
      obj.dsp->set_gui(*obj.gui);
      obj.gui->set_dsp(*obj.dsp);
    }
    ok_flag = true;
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("std::exception &e catched : '%1%'", e.what());
  } catch (...) {
    ZOLT_LOG_ERROR("Unknow exception catched.");
  }
  if (ok_flag) {
    ok_flag = false;
    try {
      ZOLT_LOG_INFO("second phase entry...");
      ZOLT_LOG_INFO("plugin_ptr->set_rel_plugin_dir...");
      obj.plugin->set_rel_plugin_dir(info.plugin_path());
      ZOLT_LOG_INFO("... %1%", info.plugin_path().c_str());
      ZOLT_LOG_INFO("plugin_ptr->init...");
      obj.plugin->init();
      ZOLT_LOG_INFO("plugin_ptr->set_default_state...");
      obj.plugin->set_default_state();
      obj.plugin->setProgram(0);
      ZOLT_LOG_INFO("plugin_ptr->getAeffect...");
      answer = obj.plugin->getAeffect();
      ok_flag = true;
    } catch (const std::exception& e) {
      ZOLT_LOG_ERROR("std::exception &e catched in second phase: '%1%'", e.what());
    } catch (...) {
      ZOLT_LOG_ERROR("Unknow exception catched in second phase.");
    }
  }
  if (!ok_flag) {
    obj.destroy();
    return nullptr;
  }
  // A product without a GUI leaves the GUI-side bridge to nobody.
  if (!obj.gui_owns_host) delete obj.host_gui;
  ZOLT_LOG_INFO("main OK.");
  return answer;
}

template <class Binding>
AEffect* vst2_plugin_main(audioMasterCallback host) {
  if (host == nullptr || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0) return nullptr;
  try {
    return create_aeffect<Binding>(host);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace rezi

#define REZI_VST2_PLUGIN_MAIN(Binding)                                                                  \
  extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) { \
    return ::rezi::vst2_plugin_main<Binding>(host);                                                    \
  }
