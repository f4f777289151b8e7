#pragma once

#include "basic/BkgLoadObjInfoInterface.h"
#include "basic/BkgLoadObjInterface.h"

namespace basic {

// Makes the loader's objects from loading requests.
class BkgLoadObjFactoryInterface {
public:
  virtual ~BkgLoadObjFactoryInterface() = default;

  // A new object for the request (the caller owns it), or nullptr when making it threw.
  BkgLoadObjInterface* create(BkgLoadObjInfoInterface& info) {
    try {
      return do_create(info);
    } catch (...) {
      return nullptr;
    }
  }

protected:
  virtual BkgLoadObjInterface* do_create(BkgLoadObjInfoInterface& info) = 0;
};

}  // namespace basic
