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

  // The folder at an absolute plain path, reached from "/" one part at a time without following
  // a symbolic link and held by its descriptor, so that nothing done in it can be sent
  // elsewhere; with make_flag the missing folders are made (0775; through the tool when
  // refused). Every folder on the way must be one that no other user may change: owned by root
  // or by this user, and writable by nobody else unless it is sticky (as /tmp is). 0 and the
  // descriptor, or an error number (ELOOP for a link, EPERM for a folder another user may
  // change), the reason logged.
  int open_folder(const std::string& path, bool make_flag, int& fd);
  // Renames an entry of a held folder over another (one that a rename cannot replace goes
  // first: a file, a link or an empty folder); refused: through the tool, with the folder's path.
  int move_within(int folder_fd, const std::string& folder, const std::string& from_name, const std::string& to_name);
  // The rights of an entry of a held folder, never through a link; refused: through the tool.
  int set_right_at(int folder_fd, const std::string& folder, const std::string& name, mode_t mode, const char* word_0);

private:
  // 0 or the error number of the plain move.
  int move_plain(const std::string& dst_path, const std::string& src_path);
  int copy_across(const std::string& dst_path, const std::string& src_path);
  // The Trash of this user on the file system of a folder ("<top>/.Trash-<uid>/files", the top
  // made when missing); empty when there is none.
  std::string volume_trash(const std::string& folder);

  Engine& _engine;
  AuthorizationRef _auth_ref = nullptr;
};

}  // namespace zolt::pinst
