#include "platform/cocoa/NSView.h"

namespace {

id view_init_with_frame(id self, SEL, NSRect frame) {
  static_cast<NSView*>(self)->setFrame(frame);
  return self;
}

void view_set_frame(id self, SEL, NSRect frame) { static_cast<NSView*>(self)->setFrame(frame); }

id view_dealloc(id self, SEL) { return object_dispose(self); }

}  // namespace

Class NSView::zw_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSObject::zw_class(), "NSView", 0);
    class_addIvar(c, "_zw_cxx_part", sizeof(NSView) - class_getInstanceSize(c), 3, "?");
    class_addMethod(c, sel_registerName("initWithFrame:"), reinterpret_cast<IMP>(view_init_with_frame),
                    "@48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16");
    class_addMethod(c, sel_registerName("setFrame:"), reinterpret_cast<IMP>(view_set_frame),
                    "v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16");
    class_addMethod(c, sel_registerName("dealloc"), reinterpret_cast<IMP>(view_dealloc), "v16@0:8");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

NSView* NSView::alloc() { return static_cast<NSView*>(class_createInstance(zw_class(), 0)); }

NSView* NSView::initWithFrame(NSRect frame) {
  auto imp = reinterpret_cast<InitWithFrameImp>(class_getMethodImplementation(isa, sel_registerName("initWithFrame:")));
  return static_cast<NSView*>(imp(this, sel_registerName("initWithFrame:"), frame));
}
