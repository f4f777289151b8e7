// The distortion effect's descriptor as the Audio Unit adapter reads it: the identity record,
// the log file of its Audio Unit form, the view factory class and the hook that fills the
// block-mixing tables before the DSP object is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cocoa/NSView.h"
#include "platform/cocoa/ObjcRuntime.h"
#include "platform/coreaudio/AUCocoaUIView.h"
#include "rezi/PluginEnv.h"
#include "rezi/PluginInfo.h"
#include "support/FourCharCode.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"

using zolt::test::fcc_text;

TEST(GrindaceAU, IdentityRecord) {
  const rezi::PluginInfo& info = rezi::PluginInfo::use_instance();
  EXPECT_EQ(fcc_text(info.company_fcc_id()), "ZoWe");
  EXPECT_EQ(info.company_fcc_id(), 0x5A6F5765);
  EXPECT_EQ(fcc_text(info.company_fcc_id_rtas()), "ZoWe");
  EXPECT_EQ(info.company_name(), "Zolt Werks");
  EXPECT_EQ(info.rtas_company_name(), "Zolt Werks\nZoWe\n");
  EXPECT_EQ(fcc_text(info.plugin_fcc_id()), "Zpd2");
  EXPECT_EQ(info.plugin_path(), "Zolt Werks/Grindace");
  EXPECT_EQ(info.plugin_path_suffix_win_vst(), " VST");
  EXPECT_EQ(info.plugin_path_suffix_win_wa2(), "");
  EXPECT_EQ(info.plugin_name(), "Grindace");
  EXPECT_EQ(info.plugin_type(), 0);
  EXPECT_EQ(info.version_au(), 0x10302);
  EXPECT_EQ(info.version_int(), 132);
  EXPECT_FLOAT_EQ(info.version_float(), 1.32f);
  EXPECT_TRUE(info.is_au_automation_old());
  EXPECT_TRUE(info.is_preset_shared());
  EXPECT_FALSE(info.is_nrpn_erroneous());
}

TEST(GrindaceAU, TheAudioUnitFormLogsToItsOwnFile) {
  rezi::PluginEnv::open_log("AU");
  const char* state = std::getenv("XDG_STATE_HOME");
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::string(state) + "/Logs/Zolt Werks Grindace AU.log.txt"));
}

TEST(GrindaceAU, TheViewFactoryIsNamedAfterTheProductAndItsVersion) {
  Class cls = rezi::au_view_factory_class();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(class_getName(cls), "CocoaViewFactory_Grindace_1_3_2");
  EXPECT_EQ(rezi::au_export_view_factory("CocoaViewFactory_Grindace_1_3_2"), cls);
  EXPECT_EQ(rezi::au_export_view_factory("CocoaViewFactory_Synquell_1_3_2"), nullptr);
  EXPECT_TRUE(class_conformsToProtocol(cls, AUCocoaUIBaseProtocol()));
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  SEL desc_sel = sel_registerName("description");
  id obj = class_createInstance(cls, 0);
  NSString* desc =
      reinterpret_cast<rezi::FactoryDescriptionImp>(class_getMethodImplementation(cls, desc_sel))(obj, desc_sel);
  EXPECT_STREQ(desc->UTF8String(), "Grindace View");
  SEL version_sel = sel_registerName("interfaceVersion");
  using VersionImp = unsigned (*)(id, SEL);
  EXPECT_EQ(reinterpret_cast<VersionImp>(class_getMethodImplementation(cls, version_sel))(obj, version_sel), 0u);
  object_dispose(obj);
  pool->drain();
}

// Nothing in the process has filled the kernel tables before the adapter runs the hook; the
// hook fills both.
TEST(GrindaceAU, TheStartUpHookFillsBothKernelTables) {
  ASSERT_NE(rezi::ProductDescriptor::use_instance().extra_init_plugin, nullptr);
  // The aligned table is the hook's alone; the plain one the editor's type catalogue may have
  // filled already, building every type when the module loads.
  EXPECT_EQ(zolt::dsp::BasicMixingAlign::scale_1_v, nullptr);
  rezi::ProductDescriptor::use_instance().extra_init_plugin();
  ASSERT_NE(zolt::dsp::BasicMixingAlign::scale_1_v, nullptr);
  ASSERT_NE(zolt::dsp::BasicMixing::scale_1_v, nullptr);
  alignas(16) float data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  zolt::dsp::BasicMixingAlign::scale_1_v(data, 8, 0.5f);
  EXPECT_FLOAT_EQ(data[7], 4.0f);
}
