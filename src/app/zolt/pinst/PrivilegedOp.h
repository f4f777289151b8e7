// The installer's file operations that may need the administrator right: each makes the plain
// call first and only when the system refuses it (EACCES, EPERM) runs the privileged tool of the
// bundle's Resources with that right, asked for once on the main thread. Results: 0, an error
// number, an authorisation status, the tool's exit status, or -1.
#pragma once

#include <string>

namespace zolt::pinst {

class Engine;
class PrivilegedOpImpl;

class PrivilegedOp {
public:
  explicit PrivilegedOp(Engine& engine);
  virtual ~PrivilegedOp();
  PrivilegedOp(const PrivilegedOp&) = delete;
  PrivilegedOp& operator=(const PrivilegedOp&) = delete;

  // Main thread only.
  int authorize();

  int mkdir(const std::string& path);
  int move(const std::string& dst_path, const std::string& src_path);
  int trash(const std::string& path);
  int set_right_resource(const std::string& path);
  int set_right_executable(const std::string& path);
  // Every missing folder above the path's last part.
  int complete(const std::string& path);

  // A folder held by its descriptor, reached without following a link through folders that no
  // other user may change (made when missing with make_flag); see PrivilegedOpImpl.
  int open_folder(const std::string& path, bool make_flag, int& fd);
  int move_within(int folder_fd, const std::string& folder, const std::string& from_name, const std::string& to_name);
  int set_right_resource_at(int folder_fd, const std::string& folder, const std::string& name);
  int set_right_executable_at(int folder_fd, const std::string& folder, const std::string& name);

private:
  PrivilegedOpImpl* _impl_ptr;
};

}  // namespace zolt::pinst
