// The platform side of the privileged operations: the plain system calls, the authorisation
// reference and the runs of the privileged tool. No final symbolic link is ever followed: rights
// are set through a descriptor opened without following one, and a rename or a removal acts on
// the link itself.
#pragma once

#include "platform/security/Authorization.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace zolt::pinst {

class Engine;

class PrivilegedOpImpl {
public:
  explicit PrivilegedOpImpl(Engine& engine);
  virtual ~PrivilegedOpImpl();
  PrivilegedOpImpl(const PrivilegedOpImpl&) = delete;
  PrivilegedOpImpl& operator=(const PrivilegedOpImpl&) = delete;

  int authorize();
  int exec_auth(const char* cmd_0, const std::vector<std::string>& arg_arr);
  int set_right(const std::string& path, mode_t mode, const char* word_0);
  int set_right_directory(const std::string& path);
  int set_right_executable(const std::string& path);
  int set_right_resource(const std::string& path);
  int remove(const std::string& path);
  int trash(const std::string& path);
  // Renames over the destination, which goes first only when a rename cannot replace it (a
  // folder, or a file over a folder); across file systems a file is copied beside the
  // destination and renamed into place. A failed move leaves the source.
  int move(const std::string& dst_path, const std::string& src_path);
  int mkdir(const std::string& path);

private:
  // 0 or the error number of the plain move.
  int move_plain(const std::string& dst_path, const std::string& src_path);
  int copy_across(const std::string& dst_path, const std::string& src_path);

  Engine& _engine;
  AuthorizationRef _auth_ref = nullptr;
};

}  // namespace zolt::pinst
