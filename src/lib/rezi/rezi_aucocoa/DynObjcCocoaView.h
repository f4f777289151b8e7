#pragma once

#include "platform/cocoa/NSView.h"
#include "platform/coreaudio/AudioUnit.h"
#include "zolt/util/SingletonBase.h"

namespace rezi {

class GuiInterface;

// The bundle's Cocoa view class, made at run time under the name "CocoaView_" and a fresh GUID,
// so that the views of several bundles in one host never share a name.
class DynObjcCocoaView : public zolt::util::SingletonBase<DynObjcCocoaView> {
public:
  static const char PREFIX[];

  // Ties one view to its Audio Unit instance; closes the instance's GUI when deleted. The
  // binder registers with the instance's adapter, which detaches it when the component closes
  // first: the view then holds no instance any more.
  class Binder {
  public:
    explicit Binder(ComponentInstance au_instance);
    virtual ~Binder();
    // The GUI object of the instance, or null when the component cannot be found.
    GuiInterface* get_gui_ptr() const;
    // The component is closing: the binder forgets the instance.
    void detach() { _au_instance = nullptr; }

  private:
    ComponentInstance _au_instance;
  };

  DynObjcCocoaView();
  virtual ~DynObjcCocoaView() = default;

  void generate_class();
  Class get_class() const { return _class; }
  id create_instance() const;
  // A new view for the instance, initialised and autoreleased.
  id create_instance(ComponentInstance au_instance) const;

private:
  static id init_with_audio_unit(id self, SEL sel, ComponentInstance au_instance);
  static void dealloc(id self, SEL sel);

  Class _class = nullptr;
};

// Makes and registers a view-factory class of the bundle: "description" (the given text),
// "interfaceVersion" (0) and "uiViewForAudioUnit:withSize:" (a view of the generated class).
Class make_view_factory_class(const char* class_name, const char* description);

// The product's view-factory class, made from its descriptor the first time it is asked for.
Class au_view_factory_class();
// The same class for the bundle's exported symbol of that name (REZI_AU_MUSIC_DEVICE_ENTRY);
// null when the symbol is not named after the descriptor's class.
Class au_export_view_factory(const char* exported_name);

typedef NSString* (*FactoryDescriptionImp)(id, SEL);
typedef unsigned (*FactoryInterfaceVersionImp)(id, SEL);
typedef id (*FactoryUiViewImp)(id, SEL, ComponentInstance, NSSize);

}  // namespace rezi
