#include "zolt/sys/carbon/ResourceLoader.h"

#include "zolt/sys/carbon/ResourceLoaderImpl.h"

namespace zolt::sys {

ResourceLoader::ResourceLoader() : _impl_ptr(new ResourceLoaderImpl) {}

ResourceLoader::~ResourceLoader() {
  delete _impl_ptr;
  _impl_ptr = nullptr;
}

bool ResourceLoader::load(std::vector<archi::UByte>& data, const std::string& name, bool empty_ok_flag) {
  return _impl_ptr->load(data, name, empty_ok_flag);
}

int ResourceLoader::open(const std::string& name, archi::Int64& size) { return _impl_ptr->open(name, size); }

}  // namespace zolt::sys
