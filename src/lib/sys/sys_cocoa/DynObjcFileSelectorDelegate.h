#pragma once
// The delegate class of the file panels, registered with the run time once per process under
// a name made unique by a GUID ("FileSelectorDelegate_" and 32 upper-case hexadecimal digits),
// so that several builds of the framework can live in one host. Its instances decide which
// files a panel offers, from the selector's filters, and keep the name typed into a save panel.

#include "platform/cocoa/ObjcRuntime.h"
#include "zolt/util/SingletonBase.h"

namespace sys {

class FileSelector;

class DynObjcFileSelectorDelegate : public zolt::util::SingletonBase<DynObjcFileSelectorDelegate> {
public:
  // Throws std::runtime_error "ObjC class generation" when the run time refuses the class.
  DynObjcFileSelectorDelegate();
  ~DynObjcFileSelectorDelegate() override = default;

  Class get_class() const { return _class; }
  // A bare instance, not initialised.
  id create_instance() const;
  // A new instance for the selector, initialised and autoreleased.
  id create_instance(FileSelector& selector) const;

private:
  static Class generate_class();

  Class _class;
};

}  // namespace sys
