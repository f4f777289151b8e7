#pragma once

#include <string>
#include <vector>

namespace basic {

class ConfKeyMulti;
class SettingClientInterface;

// Saves the settings of its clients into one settings file and loads them back. Clients are
// not owned and must be unregistered before they die. A load that a client refuses puts the
// clients called so far back to the settings they held before it. Main thread only.
class SettingMgrInterface {
public:
  enum {
    Err_WRITE_TREE = -1015,
    Err_ROOT_NOT_SECTION = -1016,
    Err_FILE_WRITE = -1017,
    Err_FILE_OPEN_WRITE = -1018,
    Err_FILE_READ = -1019,
    Err_FILE_OPEN_READ = -1020,
    Err_STILL_REGISTERED = -1021,
    Err_NOT_REGISTERED = -1022,
    Err_ALREADY_REGISTERED = -1023,
    Err_READER_OFFSET = -1024  // a load that gets no tree returns the reader's error plus this
  };

  virtual ~SettingMgrInterface() = default;

  int register_client(SettingClientInterface& client);
  int unregister_client(SettingClientInterface& client);
  int unregister_all_clients();
  long get_client_pos(const SettingClientInterface& client) const;

  int save_settings(const std::string& path);
  int load_settings(const std::string& path);

  // Stores the text through a temporary file in the same folder that then replaces the old
  // file, so a failed save never leaves a partly written file.
  static int save_file(const std::string& text, const std::string& path);
  // Reads the file; every line ends with LF in the result, the last one included.
  static int load_file(std::string& text, const std::string& path);

protected:
  virtual void do_load_settings_pre(const ConfKeyMulti& root, const std::string& path, int& status);
  virtual void do_load_settings_post(const ConfKeyMulti& root, const std::string& path, int& status);
  virtual void do_save_settings_pre(ConfKeyMulti& root, const std::string& path, int& status);
  virtual void do_save_settings_post(ConfKeyMulti& root, const std::string& path, int& status);

private:
  std::vector<SettingClientInterface*> _clients;
};

}  // namespace basic
