#include "zolt/pinst/PrivilegedOp.h"

#include "zolt/pinst/macosx/PrivilegedOpImpl.h"
#include "zolt/sys/FilesystemSpec.h"

namespace zolt::pinst {

PrivilegedOp::PrivilegedOp(Engine& engine) : _impl_ptr(new PrivilegedOpImpl(engine)) {}

PrivilegedOp::~PrivilegedOp() {
  delete _impl_ptr;
  _impl_ptr = nullptr;
}

int PrivilegedOp::authorize() { return _impl_ptr->authorize(); }

int PrivilegedOp::mkdir(const std::string& path) { return _impl_ptr->mkdir(path); }

int PrivilegedOp::move(const std::string& dst_path, const std::string& src_path) {
  return _impl_ptr->move(dst_path, src_path);
}

int PrivilegedOp::trash(const std::string& path) { return _impl_ptr->trash(path); }

int PrivilegedOp::set_right_resource(const std::string& path) { return _impl_ptr->set_right_resource(path); }

int PrivilegedOp::set_right_executable(const std::string& path) { return _impl_ptr->set_right_executable(path); }

int PrivilegedOp::open_folder(const std::string& path, bool make_flag, int& fd) {
  return _impl_ptr->open_folder(path, make_flag, fd);
}

int PrivilegedOp::move_within(int folder_fd, const std::string& folder, const std::string& from_name,
                              const std::string& to_name) {
  return _impl_ptr->move_within(folder_fd, folder, from_name, to_name);
}

int PrivilegedOp::set_right_resource_at(int folder_fd, const std::string& folder, const std::string& name) {
  return _impl_ptr->set_right_at(folder_fd, folder, name, 0664, "resource");
}

int PrivilegedOp::set_right_executable_at(int folder_fd, const std::string& folder, const std::string& name) {
  return _impl_ptr->set_right_at(folder_fd, folder, name, 0775, "executable");
}

int PrivilegedOp::complete(const std::string& path) {
  const char delim = char(sys::FilesystemSpec::use_instance().get_default_dir_delimiter());
  for (size_t pos = path.find(delim); pos != std::string::npos; pos = path.find(delim, pos + 1)) {
    if (pos > 0) {
      const int err = _impl_ptr->mkdir(path.substr(0, pos));
      if (err != 0) {
        return err;
      }
    }
  }
  return 0;
}

}  // namespace zolt::pinst
