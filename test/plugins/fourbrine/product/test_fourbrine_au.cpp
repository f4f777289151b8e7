// The multi-band effect's descriptor as the Audio Unit adapter reads it: the identity record
// and the view factory class with its three methods.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/cocoa/NSView.h"
#include "platform/cocoa/ObjcRuntime.h"
#include "platform/coreaudio/AUCocoaUIView.h"
#include "rezi/PluginInfo.h"
#include "support/FourCharCode.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

using zolt::test::fcc_text;

// Literal values pin the record, so a change to any of these fields has to be repeated here.
TEST(FourbrineAU, IdentityRecord) {
  const rezi::PluginInfo& info = rezi::PluginInfo::use_instance();
  EXPECT_EQ(fcc_text(info.company_fcc_id()), "ZoWe");
  // The same id as a number: the first character sits in the highest byte, so 'Z' (0x5A) leads and
  // 'e' (0x65) ends. Checking both forms pins the byte order as well as the text.
  EXPECT_EQ(info.company_fcc_id(), 0x5A6F5765);
  EXPECT_EQ(fcc_text(info.company_fcc_id_rtas()), "ZoWe");
  EXPECT_EQ(info.company_name(), "Zolt Werks");
  EXPECT_EQ(info.rtas_company_name(), "Zolt Werks\nZoWe\n");
  EXPECT_EQ(fcc_text(info.plugin_fcc_id()), "ZFbn");
  EXPECT_EQ(info.plugin_path(), "Zolt Werks/Fourbrine");
  EXPECT_EQ(info.plugin_path_suffix_win_vst(), " VST2");
  EXPECT_EQ(info.plugin_path_suffix_win_wa2(), "");
  EXPECT_EQ(info.plugin_name(), "Fourbrine");
  EXPECT_EQ(info.plugin_type(), 0);
  EXPECT_TRUE(info.is_au_automation_old());
  EXPECT_TRUE(info.is_preset_shared());
  EXPECT_FALSE(info.is_nrpn_erroneous());
}

// One version said three ways, and the same one in the factory's class name.
TEST(FourbrineAU, TheThreeVersionsAndTheFactoryNameAgree) {
  const rezi::PluginInfo& info = rezi::PluginInfo::use_instance();
  const int64_t au = info.version_au();
  EXPECT_EQ(au, 0x10402);
  EXPECT_EQ(info.version_int(), 142);
  EXPECT_FLOAT_EQ(info.version_float(), 1.42f);
  // One byte each for minor and patch, with major above them: 0x10402 splits into 1, 4 and 2.
  const int64_t major = au >> 16, minor = (au >> 8) & 0xFF, patch = au & 0xFF;
  // 1 * 100 + 4 * 10 + 2 = 142. The decimal form gives minor and patch one digit each, so the two
  // agree only while both stay below 10: 1.10.0 would read 200, the same as 2.0.0.
  EXPECT_EQ(major * 100 + minor * 10 + patch, info.version_int());
  EXPECT_FLOAT_EQ(float(info.version_int()) / 100.0f, info.version_float());
  Class cls = rezi::au_view_factory_class();
  ASSERT_NE(cls, nullptr);
  const std::string name = class_getName(cls);
  EXPECT_EQ(name, "CocoaViewFactory_Fourbrine_" + std::to_string(major) + "_" + std::to_string(minor) + "_" +
                      std::to_string(patch));
}

TEST(FourbrineAU, TheViewFactoryAnswersItsDescriptionVersionAndTwoViews) {
  Class cls = rezi::au_view_factory_class();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(class_getName(cls), "CocoaViewFactory_Fourbrine_1_4_2");
  // The export lookup goes by the full class name: the exact name gives the same class pointer,
  // another product's name at the same version gives null.
  EXPECT_EQ(rezi::au_export_view_factory("CocoaViewFactory_Fourbrine_1_4_2"), cls);
  EXPECT_EQ(rezi::au_export_view_factory("CocoaViewFactory_Grindace_1_4_2"), nullptr);
  EXPECT_TRUE(class_conformsToProtocol(cls, AUCocoaUIBaseProtocol()));
  // Objects autoreleased by the calls below live until this pool drains, so every string and view
  // is checked before that.
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  id factory = class_createInstance(cls, 0);

  SEL desc_sel = sel_registerName("description");
  // The implementation is called directly, so it must be cast to its real signature, with the
  // receiver and the selector passed as the first two arguments.
  NSString* desc =
      reinterpret_cast<rezi::FactoryDescriptionImp>(class_getMethodImplementation(cls, desc_sel))(factory, desc_sel);
  EXPECT_STREQ(desc->UTF8String(), "Fourbrine View");
  SEL version_sel = sel_registerName("interfaceVersion");
  EXPECT_EQ(reinterpret_cast<rezi::FactoryInterfaceVersionImp>(class_getMethodImplementation(cls, version_sel))(
                factory, version_sel),
            0u);

  // The proposed size is not used; every call makes a new view of the generated class.
  SEL view_sel = sel_registerName("uiViewForAudioUnit:withSize:");
  auto view_imp = reinterpret_cast<rezi::FactoryUiViewImp>(class_getMethodImplementation(cls, view_sel));
  id first = view_imp(factory, view_sel, nullptr, NSMakeSize(400, 300));
  id second = view_imp(factory, view_sel, nullptr, NSMakeSize(400, 300));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  Class view_cls = zolt::util::SingletonBase<rezi::DynObjcCocoaView>::use_instance().get_class();
  // Compares the exact class, so an instance of a subclass would fail too.
  EXPECT_EQ(object_getClass(first), view_cls);
  EXPECT_EQ(object_getClass(second), view_cls);
  // Searching backwards from position 0 can match only at the start, so 0 means the name begins
  // with the prefix.
  EXPECT_EQ(std::string(class_getName(view_cls)).rfind(rezi::DynObjcCocoaView::PREFIX, 0), 0u);
  // Pairs with class_createInstance above, which made the factory outside the pool's care.
  object_dispose(factory);
  pool->drain();
}
