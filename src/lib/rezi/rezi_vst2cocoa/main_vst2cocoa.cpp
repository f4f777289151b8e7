/*
 * Makes one VST 2 plug-in instance from a product descriptor and returns its effect record, or
 * null on failure. The entry forms lead to the two-argument vst2_plugin_main, which checks the
 * host and keeps exceptions in, and from there to create_aeffect. The factory works in two phases:
 * it first creates the objects and links them to one another, then initialises the plug-in and
 * selects its first program. A throw in either phase is logged and undone through
 * Vst2FactoryObjects, whose flags must change in step with each handover of ownership.
 */
#include "rezi/rezi_vst2cocoa/main_vst2cocoa.h"

#include <exception>

#include "rezi/BankManager.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/PluginEnv.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_vst2cocoa/HostDspVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/HostGuiVst2Cocoa.h"
#include "rezi/rezi_vst2cocoa/Vst2CocoaPlugin.h"
#include "sys/sys_mac/ResourceManager.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

namespace {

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

  // A null plugin with plugin_owns_objects set means that its constructor threw and has already
  // destroyed the parts, so neither branch runs. If create_gui throws, for example, dsp, bkg and
  // host_dsp may be set while the flag is still false: they are deleted here one by one, and
  // deleting the null gui does nothing.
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

}  // namespace

AEffect* create_aeffect(const ProductDescriptor& product, audioMasterCallback host) {
  const PluginInfo& info = PluginInfo::use_instance();
  PluginEnv::open_log("VST");
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  // Both early returns come before any object exists, so they have nothing to destroy.
  if (!PluginEnv::set_plugin_paths(".Macho.Vst", "***shared presets activated***")) return nullptr;
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0) return nullptr;

  AEffect* answer = nullptr;
  BankManager bank;
  Vst2FactoryObjects obj;
  bool ok_flag = false;
  try {
    ZOLT_LOG_INFO("main entry...");
    if (product.cpu_setup != nullptr) product.cpu_setup();
    ZOLT_LOG_INFO("new PluginDsp...");
    obj.dsp = product.create_dsp();
    if (product.create_bkg != nullptr) obj.bkg = product.create_bkg();
    ZOLT_LOG_INFO("new HostDspVst2Cocoa...");
    obj.host_dsp = new HostDspVst2Cocoa;
    ZOLT_LOG_INFO("new PluginGui...");
    if (product.create_gui != nullptr) obj.gui = product.create_gui();
    ZOLT_LOG_INFO("new HostGuiVst2Cocoa...");
    obj.host_gui = new HostGuiVst2Cocoa;
    ZOLT_LOG_INFO("Vst2CocoaPlugin::load_bank_from_rsc...");
    // The thrown int is no std::exception, so it lands in the catch-all handler below and takes
    // the same cleanup path.
    if (Vst2Plugin::load_bank_from_rsc("static_presets", bank) != 0) throw -1;
    if (obj.bkg != nullptr) {
      obj.dsp->set_bkg(*obj.bkg);
      obj.bkg->set_dsp(*obj.dsp);
    }
    ZOLT_LOG_INFO("new Vst2CocoaPlugin...");
    // Null when the DSP does not implement MidiReceiverInterface; the constructor below then gets
    // a null receiver.
    MidiReceiverInterface* receiver = dynamic_cast<MidiReceiverInterface*>(obj.dsp);
    // From here the plug-in object owns the DSP, GUI and background objects, even when its
    // constructor fails (it destroys them then).
    obj.plugin_owns_objects = true;
    obj.plugin = new Vst2CocoaPlugin(host, obj.dsp, obj.gui, receiver, bank, VstInt32(info.plugin_fcc_id()));
    ZOLT_LOG_INFO("host_dsp_ptr->set_plugin...");
    obj.host_dsp->set_plugin(*obj.plugin);
    obj.dsp->set_host(*obj.host_dsp);
    // Set only once set_host has returned: if it throws, the bridge still belongs to the factory
    // and destroy() deletes it.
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
    // Cleared again so that a throw in the second phase also ends in destroy(); by now obj.plugin
    // is set.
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
  // Vst2FactoryObjects has no destructor, so leaving this scope keeps the plug-in and its parts
  // alive behind the returned record.
  return answer;
}

AEffect* vst2_plugin_main(audioMasterCallback host) {
  return vst2_plugin_main(host, ProductDescriptor::use_instance());
}

// The rendering mode is applied to the finished record, after init, the default state and program
// 0.
AEffect* vst2_untimed_plugin_main(audioMasterCallback host) { return Vst2Plugin::render_untimed(vst2_plugin_main(host)); }

AEffect* vst2_asking_plugin_main(audioMasterCallback host) { return Vst2Plugin::render_asking(vst2_plugin_main(host)); }

AEffect* vst2_plugin_main(audioMasterCallback host, const ProductDescriptor& product) {
  if (host == nullptr || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0) return nullptr;
  // The factory opens the log and sets the paths outside its own try blocks; this handler turns a
  // throw from there into null, so that no C++ exception passes through the C entry into the host.
  try {
    return create_aeffect(product, host);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace rezi
