/*
 * Saving gathers the keys of the registered clients into one tree, turns it into text and replaces
 * the settings file; loading parses the file back into a tree and offers it to the clients in
 * registration order. A status of 0 carries the work from step to step, and the first other value
 * stops it. The pre and post hooks get that status by reference, so a derived class can veto a
 * step or change the result.
 */
#include "basic/SettingMgrInterface.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace basic {

// A client already in the list is added again, and the code reports the repeat. It is then called
// once per entry, and each entry needs its own unregister_client call.
int SettingMgrInterface::register_client(SettingClientInterface& client) {
  const bool known = get_client_pos(client) >= 0;
  _clients.push_back(&client);
  return known ? int(Err_ALREADY_REGISTERED) : 0;
}

int SettingMgrInterface::unregister_client(SettingClientInterface& client) {
  const long pos = get_client_pos(client);
  if (pos < 0) {
    return Err_NOT_REGISTERED;
  }
  _clients.erase(_clients.begin() + pos);
  // Only the first entry was erased, so a client registered twice gets Err_STILL_REGISTERED here
  // and 0 on the next call.
  return get_client_pos(client) >= 0 ? int(Err_STILL_REGISTERED) : 0;
}

int SettingMgrInterface::unregister_all_clients() {
  _clients.clear();
  return 0;
}

long SettingMgrInterface::get_client_pos(const SettingClientInterface& client) const {
  const auto it = std::find(_clients.begin(), _clients.end(), &client);
  return it == _clients.end() ? -1 : long(it - _clients.begin());
}

int SettingMgrInterface::save_settings(const std::string& path) {
  ConfKeyMulti root("Default");
  int status = 0;
  do_save_settings_pre(root, path, status);
  if (status == 0) {
    for (SettingClientInterface* client : _clients) {
      status = client->save_settings(root);
      if (status != 0) {
        break;
      }
    }
  }
  // Runs after a failure too, so the hook can undo what the pre hook began. The file is touched
  // only if status is still 0 after it.
  do_save_settings_post(root, path, status);
  std::string text;
  if (status == 0) {
    try {
      status = root.write_to_string(text);
    } catch (const std::exception&) {
      status = Err_WRITE_TREE;
    }
  }
  if (status == 0) {
    status = save_file(text, path);
  }
  return status;
}

int SettingMgrInterface::load_settings(const std::string& path) {
  std::string text;
  int status = load_file(text, path);
  if (status != 0) {
    return status;
  }
  ConfKeyFactory& factory = ConfKeyFactory::get_instance();
  std::unique_ptr<ConfKeyInterface> key = factory.create_key(text);
  if (!key) {
    // The offset keeps reader errors apart from this class's own codes: a reader error of -3 comes
    // back as -1027.
    return factory.get_last_error() + Err_READER_OFFSET;
  }
  std::unique_ptr<ConfKeyMulti> root(dynamic_cast<ConfKeyMulti*>(key.get()));
  if (root) {
    // Both pointers hold the same object after the cast, so key must let go or it would be deleted
    // twice.
    key.release();
  } else {
    // A root without any entries can arrive as a data key holding an empty list. It is accepted as
    // an empty section of the same name; any other data key is refused.
    const auto* data = dynamic_cast<const ConfKeyData*>(key.get());
    const auto* list = data != nullptr ? dynamic_cast<const ConfKeyContentMulti*>(&data->use_content()) : nullptr;
    if (list == nullptr || list->get_nbr_contents() != 0) {
      return Err_ROOT_NOT_SECTION;
    }
    root = std::make_unique<ConfKeyMulti>(key->get_name());
  }
  status = 0;
  do_load_settings_pre(*root, path, status);
  if (status == 0) {
    // What each client holds now, so that a client failing half-way does not leave the
    // earlier ones (nor itself) with settings of the refused file.
    std::vector<std::unique_ptr<ConfKeyMulti>> before(_clients.size());
    // The snapshot is taken through the client's own save_settings, under the same root name as
    // the file. A client that fails or throws here keeps a null entry and is not restored later.
    for (std::size_t i = 0; i < _clients.size(); ++i) {
      auto keep = std::make_unique<ConfKeyMulti>(root->get_name());
      try {
        if (_clients[i]->save_settings(*keep) == 0) {
          before[i] = std::move(keep);
        }
      } catch (const std::exception&) {
      }
    }
    std::size_t nbr_done = 0;
    for (SettingClientInterface* client : _clients) {
      status = client->load_settings(*root);
      // Counted before the status test, so the refusing client is restored as well. If the second
      // of three refuses, nbr_done is 2 and the third was never called.
      ++nbr_done;
      if (status != 0) {
        break;
      }
    }
    if (status != 0) {
      for (std::size_t i = 0; i < nbr_done; ++i) {
        if (before[i]) {
          // The result is ignored: status must go on reporting the refusal that started the
          // rollback.
          _clients[i]->load_settings(*before[i]);
        }
      }
    }
  }
  do_load_settings_post(*root, path, status);
  return status;
}

int SettingMgrInterface::save_file(const std::string& text, const std::string& path) {
  // A fresh file beside the target; the kernel applies the creation mask to its mode.
  static std::atomic<unsigned> counter{0};
  std::string tmp_path;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // Process id and counter keep concurrent saves on separate names. O_EXCL refuses a name left
    // by an earlier run, and the loop then tries the next number, up to 100 times.
    tmp_path = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
    fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      break;
    }
  }
  if (fd < 0) {
    return Err_FILE_OPEN_WRITE;
  }
  // The new file keeps the old one's access mode.
  struct stat old_st;
  // On a first save there is no old file, and the mode given at creation stays.
  if (::stat(path.c_str(), &old_st) == 0) {
    ::fchmod(fd, old_st.st_mode & 07777);
  }

  bool ok = true;
  const char* p = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // An interrupted write leaves ok true and is tried again from the same place; a short write
      // just moves p forward.
      ok = (errno == EINTR);
      continue;
    }
    p += n;
    left -= std::size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even when an earlier step failed.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tmp_path.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp_path.c_str());
    return Err_FILE_WRITE;
  }
  return 0;
}

int SettingMgrInterface::load_file(std::string& text, const std::string& path) {
  text.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    return Err_FILE_OPEN_READ;
  }
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
    text.append(buf, n);
  }
  // fread returns 0 both at the end and on an error, so the stream is asked which it was before
  // fclose ends its life.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    text.clear();
    return Err_FILE_READ;
  }
  // An empty file stays empty; no line is made up for it.
  if (!text.empty() && text.back() != '\n') {
    text += '\n';
  }
  return 0;
}

void SettingMgrInterface::do_load_settings_pre(const ConfKeyMulti&, const std::string&, int&) {}
void SettingMgrInterface::do_load_settings_post(const ConfKeyMulti&, const std::string&, int&) {}
void SettingMgrInterface::do_save_settings_pre(ConfKeyMulti&, const std::string&, int&) {}
void SettingMgrInterface::do_save_settings_post(ConfKeyMulti&, const std::string&, int&) {}

}  // namespace basic
