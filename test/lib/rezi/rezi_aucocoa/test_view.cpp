/*
 * These tests drive the Cocoa view of an audio unit the way a host does: look up the exported
 * factory class, make a view from it, and release view and component in varying order. Views are
 * made through the Objective-C runtime, and the tests hold them only through an autorelease pool,
 * so draining that pool stands for the host letting go. The checks then look at whether the GUI is
 * open, and at the binder kept inside the view, which links it to the GUI of its component.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>

#include "AUTestFixture.h"
#include "platform/cocoa/NSView.h"
#include "platform/corefoundation/CFURL.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

using autest::Unit;

namespace {

// Calls the factory method through its typed implementation pointer, so the size struct is passed
// with the right calling convention. The factory is disposed of before the view is returned: a
// view has to work without the factory that made it. The caller gets no reference of its own, so
// an autorelease pool must be in place before the call.
id make_view(Class factory_cls, AudioUnit au) {
  id factory = class_createInstance(factory_cls, 0);
  SEL sel = sel_registerName("uiViewForAudioUnit:withSize:");
  auto imp = reinterpret_cast<rezi::FactoryUiViewImp>(class_getMethodImplementation(factory_cls, sel));
  id view = imp(factory, sel, au, NSMakeSize(5, 5));
  object_dispose(factory);
  return view;
}

// Reads the instance variable by name and offset, straight from the object's memory. The view must
// still be alive, so call this before the pool that holds it is drained.
rezi::DynObjcCocoaView::Binder* binder_of(id view) {
  Ivar v = class_getInstanceVariable(object_getClass(view), "_binder_ptr");
  return *reinterpret_cast<rezi::DynObjcCocoaView::Binder**>(reinterpret_cast<char*>(view) + ivar_getOffset(v));
}

}  // namespace

// The bundle's exported factory symbol holds the descriptor's class only under the descriptor's
// name: a bundle whose entry names another class exports nothing a host could use.
TEST(AUView, ExportedFactoryIsTheDescriptorsClassUnderItsNameOnly) {
  Class factory = rezi::au_view_factory_class();
  ASSERT_NE(factory, nullptr);
  EXPECT_STREQ(class_getName(factory), "CocoaViewFactory_Testtone_1_2_3");
  EXPECT_EQ(rezi::au_export_view_factory("CocoaViewFactory_Testtone_1_2_3"), factory);
  for (const char* other : {"CocoaViewFactory_Testtone_1_2_4", "CocoaViewFactory_Testtone", ""}) {
    EXPECT_EQ(rezi::au_export_view_factory(other), nullptr) << other;
  }
}

TEST(AUView, CocoaUiNamesTheBundleAndTheFactory) {
  Unit u;
  ASSERT_EQ(u.init(), 0);
  AudioUnitCocoaViewInfo info{};
  UInt32 size = sizeof(info);
  ASSERT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info, &size), 0);
  char path[1024] = "";
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(info.mCocoaAUViewBundleLocation, true, reinterpret_cast<UInt8*>(path),
                                               sizeof(path)));
  EXPECT_EQ(std::string(path), autest::make_test_bundle());
  char name[256] = "";
  CFStringGetCString(info.mCocoaAUViewClass[0], name, sizeof(name), kCFStringEncodingUTF8);
  EXPECT_STREQ(name, "CocoaViewFactory_Testtone_1_2_3");
  // The property hands over references that the caller owns, so both the bundle URL and the class
  // name are released here.
  CFRelease(info.mCocoaAUViewBundleLocation);
  CFRelease(info.mCocoaAUViewClass[0]);
  EXPECT_EQ(AudioUnitGetProperty(u.au(), kAudioUnitProperty_CocoaUI, kAudioUnitScope_Output, 0, &info, &size),
            kAudioUnitErr_InvalidProperty);
}

TEST(AUView, ViewOpensTheGuiAtItsSizeAndClosesItWhenReleased) {
  Unit a;
  Unit b;
  ASSERT_EQ(a.init(), 0);
  ASSERT_EQ(b.init(), 0);
  Class factory = rezi::au_view_factory_class();  // registered when the bundle loads
  ASSERT_EQ(objc_getClass("CocoaViewFactory_Testtone_1_2_3"), factory);
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  id view_a = make_view(factory, a.au());
  id view_b = make_view(factory, b.au());
  ASSERT_NE(view_a, nullptr);
  const char* cls = object_getClassName(view_a);
  EXPECT_STREQ(cls, object_getClassName(view_b));
  // The name is the 10 characters of the prefix plus 32 uppercase hexadecimal digits, 42 in all; a
  // lowercase digit fails the loop below.
  ASSERT_EQ(std::strlen(cls), 10u + 32u);
  EXPECT_EQ(std::string(cls, 10), "CocoaView_");
  for (const char* p = cls + 10; *p != '\0'; ++p) EXPECT_TRUE(std::isdigit(*p) || (*p >= 'A' && *p <= 'F')) << cls;
  const NSRect frame = static_cast<NSView*>(view_a)->frame();
  EXPECT_EQ(frame.size.width, 320);
  EXPECT_EQ(frame.size.height, 200);
  EXPECT_TRUE(a.gui().is_open());
  SEL desc_sel = sel_registerName("description");
  id factory_obj = class_createInstance(factory, 0);
  NSString* desc = reinterpret_cast<rezi::FactoryDescriptionImp>(class_getMethodImplementation(factory, desc_sel))(
      factory_obj, desc_sel);
  EXPECT_STREQ(desc->UTF8String(), "Testtone View");
  object_dispose(factory_obj);
  pool->drain();  // the host let go of both views
  EXPECT_FALSE(a.gui().is_open());
  EXPECT_FALSE(b.gui().is_open());
}

// Hosts close the component and release its editor in either order (an autorelease pool may
// drain after the close).
TEST(AUView, ClosingTheComponentDetachesItsViewsInEitherOrder) {
  Class factory = rezi::au_view_factory_class();
  for (bool close_first : {true, false}) {
    auto u = std::make_unique<Unit>();
    ASSERT_EQ(u->init(), 0);
    {
      NSAutoreleasePool* inner = NSAutoreleasePool::alloc()->init();
      make_view(factory, u->au());
      inner->drain();  // an earlier view, released while the component is open
    }
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    id kept = make_view(factory, u->au());
    EXPECT_TRUE(u->gui().is_open()) << close_first;
    ASSERT_NE(binder_of(kept), nullptr);
    EXPECT_EQ(binder_of(kept)->get_gui_ptr(), &u->gui());
    if (close_first) {
      // The pool has not been drained yet, so the view outlives its component here. Its binder
      // must already have dropped the GUI pointer, or the later release would reach a destroyed
      // GUI.
      u.reset();
      EXPECT_EQ(binder_of(kept)->get_gui_ptr(), nullptr);
      pool->drain();
    } else {
      pool->drain();
      EXPECT_FALSE(u->gui().is_open());
      u.reset();
    }
  }
}
