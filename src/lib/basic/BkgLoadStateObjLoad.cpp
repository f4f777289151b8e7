#include "basic/BkgLoadStateObjLoad.h"

namespace basic {

void BkgLoadStateObjLoad::set_object(BkgLoadObjInterface& obj) {
  if (_obj_sptr.get() == &obj) {
    return;  // already owned: taking it twice would delete it twice
  }
  _obj_sptr = ObjSPtr(&obj);
}

}  // namespace basic
