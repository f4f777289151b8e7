// The install sequence of the engine thread: the scripts describe, per pack, the items to move to
// the Trash first and the payload files to install, and register text substitutions for the
// targets; an install then runs the erase lists of the named packs, then their install lists.
// Each payload file is copied from the bundle's Resources in chunks with a progress report after
// each to a new file in the target's folder, held by a descriptor from its resolution on (each
// folder is resolved once in an install and held to its end), and given its rights there: in a
// bundle's stage at its own name, elsewhere to a temporary file beside the target, renamed into
// place (where the user may not write: in a temporary folder, put in place by the privileged
// tool); a file that does not reach its target is removed.
// A failed step is logged and makes the install fail; the steps after it still run.
// An item to move to the Trash is a bundle: the payload files below it are written to a hidden
// stage folder beside it (".<name>.new-<guid>/<name>"). Once every payload was written, each
// whole stage takes its bundle's place: the old bundle is set aside (".<name>.old-<guid>/<name>"),
// the new one renamed into place, and the old one moved to the Trash. A stage that is not whole
// is removed and its old bundle stays; a cancel removes every stage; a rename that fails while
// the bundles change places puts back those already moved. A bundle is thus always either the
// old one or the new one, whole. Items with nothing staged below them go to the Trash last, and
// only when the install was not cancelled and the bundles are in place.
//
// Targets come from scripts: after expansion a target or an erase path must be absolute, free of
// empty, "." and ".." parts, inside the root folder (by default "/", the whole file system), and
// no folder on the way to it may be a symbolic link or one that another user may change;
// anything else is refused with a log line and the item is left alone.
#pragma once

#include "zolt/archi/def.h"

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zolt::pinst {

class Engine;

class InstallSequence {
public:
  enum TmpDomain { TmpDomain_NONE = 0, TmpDomain_USER = 1, TmpDomain_LOCAL = 2 };

  struct Install {
    std::string path;
    std::string rsrc;
    std::string rc_id;
    std::string rights;
    long weight = 0;
  };

  // Payloads are written in chunks of this size, one progress report after each.
  static constexpr long _chunk_size = 0x40000;
  // Expansion gives up past these.
  static constexpr size_t _max_path_len = 4096;
  static constexpr int _max_nbr_replacements = 1000;

  explicit InstallSequence(Engine& engine);
  virtual ~InstallSequence() = default;
  InstallSequence(const InstallSequence&) = delete;
  InstallSequence& operator=(const InstallSequence&) = delete;

  void push_install_command(const std::string& pack, const std::string& path, const std::string& rsrc,
                            const std::string& rc_id, const std::string& rights, long weight);
  void push_erase_command(const std::string& pack, const std::string& path);
  void set_replacement(const std::string& pattern, const std::string& replacement);

  // True when every step of the named packs succeeded.
  bool install(const std::vector<std::string>& pack_arr);
  // From any thread: the running install, and any later one, stops after the file being written;
  // the bundles stay as a failure leaves them (each the old one or the new one). True when an
  // install was running.
  bool cancel();

  // The substitutions and then the platform folder token applied to a path; 0 or an error.
  int expand(TmpDomain& domain, std::string& out, const std::string& in) const;

  // An absolute folder path without empty, "." or ".." parts, or false and nothing changes.
  bool set_root_path(const std::string& root);
  // An absolute path without empty, "." or ".." parts, inside the root, no folder on the way a
  // symbolic link. Logs why and returns false otherwise.
  bool check_target(const std::string& path) const;

private:
  typedef std::list<std::string> EraseList;
  typedef std::list<Install> InstallList;

  // A bundle of the install: the erase path, its folder and name, its stage and aside folders.
  struct Bundle {
    std::string path;
    std::string folder;
    std::string name;
    std::string new_holder;
    std::string old_holder;
    bool staged_flag = false;
    // A payload below it failed: it stays as it is.
    bool failed_flag = false;
    bool aside_flag = false;
    bool placed_flag = false;
  };

  int make_temp_path();
  // The bundles named by the erase lists of the packs; false when one was refused.
  bool collect_bundles(const std::vector<std::string>& pack_arr);
  // The target in its bundle's stage when it lies below one.
  std::string staged_target(const std::string& target, Bundle*& bundle_ptr);
  // With commit_flag, the staged bundles put in place and the old ones in the Trash; without it
  // or when that fails, the stages removed and the old bundles left in place (false).
  bool commit_bundles(bool commit_flag);
  archi::Int64 compute_total_weight(const std::vector<std::string>& pack_arr) const;
  // An erase list or an install list: its entries in order, each removed when it has run.
  bool execute_list(InstallList& list);
  bool execute(const Install& cmd);
  // The payload written beside the target in its held folder and renamed into place; where
  // the user may not write, through the tool.
  // staged_flag: the target lies in a stage of this install.
  int install_held(const Install& cmd, TmpDomain domain, const std::string& target, bool staged_flag);
  // The payload in a new file of that name in the folder, with its rights; 0 or an error
  // (EEXIST when the name is taken); refused_flag when the folder refuses the file (EACCES,
  // EPERM), created_flag once the file was made.
  int write_beside(int folder_fd, const std::string& tmp_path, const std::string& tmp_name, const Install& cmd,
                   bool& refused_flag, bool& created_flag);
  int install_through_tool(const Install& cmd, TmpDomain domain, const std::string& target);
  // The payload of size bytes from src_fd through write in chunks, a progress report after each;
  // false when a read or a write failed.
  bool write_chunks(int src_fd, archi::Int64 size, long weight, const std::function<int(const archi::UByte*, long)>& write);
  // The folder held for this install, resolved (and made) at its first use; 0 or an error.
  int held_folder(const std::string& folder, int& fd);
  void release_folders();
  int move_to_temp(const std::string& tmp_folder, const std::string& rsrc, const std::string& rc_id, long weight,
                   std::string& tmp_file);
  // The temporary file of a payload that did not reach its target.
  void discard_temp(const std::string& tmp_file);
  int move(const std::string& target, const std::string& tmp_file);
  int set_rights(const std::string& target, const std::string& rights);
  // Reports a progress value, kept finite in 0..1.
  void report(float progress);

  Engine& _engine;
  std::map<std::string, EraseList> _erase_map;
  std::map<std::string, InstallList> _install_map;
  std::map<std::string, std::string> _replacement_map;
  std::vector<Bundle> _bundle_arr;
  // 64 bits: the weights of a script's many commands cannot overflow the sum.
  archi::Int64 _cur_weight = 0;
  float _weight_scale = 0;
  // Set by an install that is not cancelled; cancel() clears it.
  std::atomic<bool> _running_flag { false };
  std::atomic<bool> _cancel_flag { false };
  std::atomic<bool> _installing_flag { false };
  // The folders resolved in the running install, by path.
  std::map<std::string, int> _folder_fd_map;
  // The folders of targets found no link in the running install.
  mutable std::set<std::string> _checked_folder_set;
  // The running install's temporary names: "." + name + "." + tag + "-" + a count.
  std::string _tmp_tag;
  long _nbr_tmp_names = 0;
  // One chunk on its way from the payload to the disk.
  std::vector<archi::UByte> _chunk_arr;
  std::string _tmp_path_local;
  std::string _tmp_path_user;
  // Without its final delimiter; empty for "/".
  std::string _root_path;
};

}  // namespace zolt::pinst
