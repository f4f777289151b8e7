#pragma once
// A loading request of the background loader. Equal keys mean the same object.

namespace basic {

class BkgLoadObjInfoInterface {
public:
  virtual ~BkgLoadObjInfoInterface() = default;

  long get_key() const { return do_get_key(); }

protected:
  virtual long do_get_key() const = 0;
};

}  // namespace basic
