#pragma once

#include "platform/coregraphics/CoreGraphics.h"
#include "zolt/util/SingletonBase.h"

class NSView;
typedef struct objc_class* Class;

namespace direzi {

class WindowCocoa;

// Generates the plug-in view class once per loaded bundle and makes its instances.
class DynObjcPluginView : public zolt::util::SingletonBase<DynObjcPluginView> {
public:
  static const char PREFIX[];

  DynObjcPluginView() { generate_class(); }
  ~DynObjcPluginView() override = default;

  void generate_class();
  Class get_class() const { return _class; }
  // initWithFrame:andWindow:, autoreleased.
  NSView* create_instance(CGRect frame, WindowCocoa* window_ptr) const;
  NSView* create_instance() const;

private:
  Class _class = nullptr;
};

}  // namespace direzi
