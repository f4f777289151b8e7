// Tapfellows.component as built: the bundle's layout and Info.plist, the entry and the view
// factory as its exports (its description "Tapfellows View", interface version 0), the editor's
// skin, and the factory bank twice, the same as Tapfellows VST's.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/ObjcRuntime.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

const fs::path BUNDLE = TAPFELLOWS_AU_BUNDLE;

}  // namespace

TEST(TapfellowsComponent, LayoutInfoPlistAndViewFactory) {
  const std::string plist = read_file(BUNDLE / "Contents/Info.plist");
  EXPECT_NE(plist.find("<key>CFBundleIdentifier</key>\n\t<string>com.Zolt Werks.Tapfellows.Macho.Bundle</string>"),
            std::string::npos)
      << plist;
  const fs::path exe = BUNDLE / "Contents/MacOS/Tapfellows";
  ASSERT_TRUE(fs::is_regular_file(exe));
  void* lib = ::dlopen(exe.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  EXPECT_NE(::dlsym(lib, "AUPlugInEntry"), nullptr);
  auto* factory_var = static_cast<Class*>(::dlsym(lib, "CocoaViewFactory_Tapfellows_1_6_2"));
  ASSERT_NE(factory_var, nullptr);
  Class cls = *factory_var;
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(class_getName(cls), "CocoaViewFactory_Tapfellows_1_6_2");
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  id factory = class_createInstance(cls, 0);
  SEL desc_sel = sel_registerName("description");
  NSString* desc = reinterpret_cast<NSString* (*)(id, SEL)>(class_getMethodImplementation(cls, desc_sel))(factory, desc_sel);
  ASSERT_NE(desc, nullptr);
  EXPECT_STREQ(desc->UTF8String(), "Tapfellows View");
  SEL version_sel = sel_registerName("interfaceVersion");
  EXPECT_EQ(reinterpret_cast<unsigned (*)(id, SEL)>(class_getMethodImplementation(cls, version_sel))(factory, version_sel),
            0u);
  object_dispose(factory);
  pool->drain();
  // The object stays loaded: its view-factory class is registered for the life of the process.
}

TEST(TapfellowsComponent, ResourcesHoldTheSkinAndTheFactoryBankTwice) {
  const fs::path res = BUNDLE / "Contents/Resources";
  int pics = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(res / "apic2")) pics += e.path().extension() == ".apic";
  EXPECT_EQ(pics, 92);  // the editor's 91 pictures and "font_02"
  EXPECT_TRUE(fs::is_regular_file(res / "apic2/font_02.apic"));
  EXPECT_TRUE(fs::is_regular_file(res / "apic2/bkg_top.apic"));
  const std::string bank = read_file(res / "static_presets.zwpb");
  ASSERT_GT(bank.size(), 8u * 121u * 4u);
  EXPECT_EQ(bank, read_file(res / "default_preset_bank.zwpb"));
  EXPECT_EQ(bank, read_file(fs::path(TAPFELLOWS_VST_BUNDLE) / "Contents/Resources/static_presets.zwpb"));
}
