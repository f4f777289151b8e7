/*
 * Builds two Objective-C classes at run time: a view that shows a unit's editor, and a factory the
 * host asks for such a view. A factory call goes through create_instance to init_with_audio_unit,
 * which creates a Binder, stores it in the view and opens the GUI inside that view. When the view
 * is deallocated its Binder is deleted, which closes the GUI again. Either side may go first: the
 * adapter can detach the Binder, after which the view no longer reaches the unit.
 */
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

#include <cstring>
#include <map>
#include <string>

#include "rezi/GuiInterface.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "platform/coreaudio/AUCocoaUIView.h"
#include "rezi/rezi_aucocoa/AUComponentCore.h"
#include "rezi/rezi_aucocoa/AUUtil.h"
#include "sys/sys_cocoa/DynObjcClass.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

const char DynObjcCocoaView::PREFIX[] = "CocoaView_";

namespace {

const char BINDER_IVAR[] = "_binder_ptr";

// Returns a reference to the slot inside the view object, so assigning through it changes what the
// view stores.
DynObjcCocoaView::Binder*& binder_of(id self) { return sys::use_dyn_objc_ivar<DynObjcCocoaView::Binder*>(self, BINDER_IVAR); }

// The adapter of an open component. Only instances that are open may be looked up: a closed
// one's storage is gone.
AUComImpl* find_adapter(ComponentInstance ci) {
  if (ci == nullptr) return nullptr;
  // The component's storage is read as a ComponentBase pointer; the dynamic_cast then turns a
  // component of another type into null.
  ComponentBase* base = reinterpret_cast<ComponentBase*>(GetComponentInstanceStorage(ci));
  AUComponentCore* comp = base != nullptr ? dynamic_cast<AUComponentCore*>(base) : nullptr;
  return comp != nullptr ? comp->use_com_impl() : nullptr;
}

}  // namespace

DynObjcCocoaView::Binder::Binder(ComponentInstance au_instance) : _au_instance(au_instance) {
  ZOLT_LOG_INFO("DynObjcCocoaView::Binder::Binder called...");
  if (AUComImpl* impl = find_adapter(_au_instance)) {
    impl->attach_view(*this);
  } else {
    _au_instance = nullptr;  // nothing would tell this binder when the instance goes away
  }
}

// A binder that was detached, or never found its adapter, holds a null instance: the lookup gives
// null, so there is nothing to unregister or close and the warning is logged.
DynObjcCocoaView::Binder::~Binder() {
  ZOLT_LOG_INFO("DynObjcCocoaView::Binder::~Binder enter...");
  AUComImpl* impl = find_adapter(_au_instance);
  // The adapter must drop its reference to this binder before the binder's memory goes, or a later
  // close of the component would call detach on a dead object.
  if (impl != nullptr) impl->detach_view(*this);
  if (GuiInterface* gui = impl != nullptr ? impl->get_gui_ptr() : nullptr) {
    gui->close();
  } else {
    ZOLT_LOG_WARNING("DynObjcCocoaView::Binder::~Binder gui_interface_ptr is null");
  }
  ZOLT_LOG_INFO("DynObjcCocoaView::Binder::~Binder OK.");
}

GuiInterface* DynObjcCocoaView::Binder::get_gui_ptr() const {
  AUComImpl* impl = find_adapter(_au_instance);
  return impl != nullptr ? impl->get_gui_ptr() : nullptr;
}

DynObjcCocoaView::DynObjcCocoaView() { generate_class(); }

void DynObjcCocoaView::generate_class() {
  // The strings after each name are Objective-C type encodings and must match the C++ signatures:
  // "v@:" is a void method taking just self and the selector.
  _class = sys::generate_dyn_objc_class(
      NSView::zw_class(), PREFIX, {{BINDER_IVAR, "^{Binder=^^?^{ComponentInstanceRecord}}"}},
      {{"initWithAudioUnit:", sys::as_dyn_objc_imp(init_with_audio_unit), "@@:^{ComponentInstanceRecord=[1q]}"},
       {"dealloc", sys::as_dyn_objc_imp(dealloc), "v@:"}},
      "DynObjcCocoaView");
}

// Allocates without initialising. The runtime zero-fills the object, so its binder slot is null
// until initWithAudioUnit: runs.
id DynObjcCocoaView::create_instance() const { return class_createInstance(_class, 0); }

// The allocated object belongs to the caller; the autorelease hands that ownership to the current
// pool, so whoever keeps the view must retain it.
id DynObjcCocoaView::create_instance(ComponentInstance au_instance) const {
  id obj = create_instance();
  typedef id (*InitImp)(id, SEL, ComponentInstance);
  SEL sel = sel_registerName("initWithAudioUnit:");
  auto imp = reinterpret_cast<InitImp>(class_getMethodImplementation(_class, sel));
  id view = imp(obj, sel, au_instance);
  if (view == nullptr) return nullptr;
  return platform::cocoa::msg_send(view, "autorelease");
}

id DynObjcCocoaView::init_with_audio_unit(id self, SEL, ComponentInstance au_instance) {
  LocalAutoreleasePool pool;
  SEL init_sel = sel_registerName("initWithFrame:");
  // Taken from NSView itself, which makes this the equivalent of a call to super.
  auto super_init = reinterpret_cast<NSView::InitWithFrameImp>(class_getMethodImplementation(NSView::zw_class(), init_sel));
  id view = super_init(self, init_sel, NSMakeRect(0, 0, 1, 1));
  if (view == nullptr) return nullptr;
  Binder* binder = new Binder(au_instance);
  // Stored in the view that the superclass returned, which an initialiser may make a different
  // object from self.
  binder_of(view) = binder;
  // Without a GUI the view is still returned, empty and 1 by 1. Otherwise it takes the GUI's size
  // before open, so the editor opens in a view that already has its final frame. A failed open is
  // logged and the view is returned all the same.
  if (GuiInterface* gui = binder->get_gui_ptr()) {
    int width = 1;
    int height = 1;
    gui->get_window_size(width, height);
    static_cast<NSView*>(view)->setFrame(NSMakeRect(0, 0, width, height));
    if (gui->open(view) != 0) ZOLT_LOG_ERROR("DynObjcCocoaView::init_with_audio_unit : the editor did not open.");
  }
  return view;
}

// The binder goes first, while the view its GUI was opened in still exists. The superclass's
// dealloc comes last because it frees the object, and the binder slot with it.
void DynObjcCocoaView::dealloc(id self, SEL sel) {
  Binder*& binder = binder_of(self);
  delete binder;
  binder = nullptr;
  typedef void (*DeallocImp)(id, SEL);
  auto super_dealloc = reinterpret_cast<DeallocImp>(class_getMethodImplementation(class_getSuperclass(object_getClass(self)), sel));
  super_dealloc(self, sel);
}

namespace {

// The description of each factory class, for the life of the process.
std::map<Class, std::string>& use_descriptions() {
  static std::map<Class, std::string> m;
  return m;
}

// One function serves every factory class, so the text is looked up by the receiver's class; a
// class that is not in the map gives an empty string.
NSString* factory_description(id self, SEL) {
  auto& m = use_descriptions();
  auto it = m.find(object_getClass(self));
  return NSString::zw_make(it != m.end() ? it->second : std::string());
}

unsigned factory_interface_version(id, SEL) { return 0; }

// The size the host prefers is ignored: the view takes its size from the GUI.
id factory_ui_view(id, SEL, ComponentInstance au_instance, NSSize) {
  return DynObjcCocoaView::use_instance().create_instance(au_instance);
}

}  // namespace

Class make_view_factory_class(const char* class_name, const char* description) {
  // Another bundle of the process may have made a class of that name: its methods make that
  // bundle's editor. This bundle then makes its own under a name of its own, which its units
  // report to the host.
  Class cls = sys::allocate_dyn_objc_class_pair(NSObject::zw_class(), class_name);
  if (cls == nullptr) return nullptr;
  // Methods and protocol are added before registration, so the class cannot be found by name while
  // it is half built.
  class_addMethod(cls, sel_registerName("description"), reinterpret_cast<IMP>(factory_description), "@@:");
  class_addMethod(cls, sel_registerName("interfaceVersion"), reinterpret_cast<IMP>(factory_interface_version), "I@:");
  class_addMethod(cls, sel_registerName("uiViewForAudioUnit:withSize:"), reinterpret_cast<IMP>(factory_ui_view),
                  "@@:^{ComponentInstanceRecord=[1q]}{CGSize=dd}");
  class_addProtocol(cls, AUCocoaUIBaseProtocol());
  objc_registerClassPair(cls);
  // A null description is stored as empty text, since a std::string cannot be assigned from a null
  // pointer.
  use_descriptions()[cls] = description != nullptr ? description : "";
  return cls;
}

// The result is kept for the life of the process, and a null from a failed creation is kept too.
Class au_view_factory_class() {
  static const Class cls = make_view_factory_class(ProductDescriptor::use_instance().view_factory_name,
                                                   ProductDescriptor::use_instance().view_factory_description);
  return cls;
}

Class au_export_view_factory(const char* exported_name) {
  // Compares with the descriptor's name and not with the class's actual name, which differs when
  // the plain name was already taken. exported_name must not be null.
  if (std::strcmp(exported_name, ProductDescriptor::use_instance().view_factory_name) != 0) return nullptr;
  return au_view_factory_class();
}

}  // namespace rezi
