/*
 * Lists the MIDI ports of several components under common ids, and opens, closes, stores and
 * restores the chosen ones. A selection runs from MidiDevSelectorInterface through select_port to
 * the dispatcher, which offers the id to its components; the owner supplies the device and the
 * others drop theirs. The manager then receives the connected device. Components must be
 * registered before init and the scans, and the lists must be scanned before a port can be found
 * by name. Calls return 0 for success and mostly stop at the first failure.
 */
#include "rezi/MidiDevSelectorInterface.h"

#include <exception>

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/fnc.h"
#include "rezi/MidiDevInterface.h"
#include "rezi/MidiMgr.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

const char MidiDevSelectorInterface::PORT_IN[] = "port_in";
const char MidiDevSelectorInterface::PORT_OUT[] = "port_out";
const char MidiDevSelectorInterface::NAME[] = "name";
// Stored as the name when no port is selected.
const char MidiDevSelectorInterface::NONE[] = "none";

int MidiDevSelectorInterface::scan_devices() {
  int ret = scan_dev_in();
  if (ret == 0) ret = scan_dev_out();
  // Set only when both directions were scanned; a failed input scan skips the output scan.
  _scanned_flag = (ret == 0);
  return ret;
}

namespace {

// The common road of both directions: disconnect the old port, select, connect the new one.
template <class Dev, class Select>
int select_port(Dev* old_dev, int& cur_id, int id, Select do_select, void (MidiMgr::*set_dev)(Dev*), MidiMgr* mgr) {
  if (old_dev != nullptr) {
    const int ret = old_dev->disconnect();
    // A port that will not disconnect stays the current one, for neither the id nor the manager
    // has been touched yet.
    if (ret != 0) return ret;
  }
  cur_id = -1;
  // The manager lets go of the old device first, because the selection below may make a component
  // remove it.
  if (mgr != nullptr) (mgr->*set_dev)(nullptr);
  Dev* dev = nullptr;
  int ret = do_select(id, dev);
  if (ret != 0) return ret;
  // A null device is a valid result and means that no port is selected.
  if (dev != nullptr) {
    ret = dev->connect();
    if (ret != 0) return ret;
  }
  // The id and the manager's device change only after a successful connection; a failure above
  // leaves -1 and no device.
  cur_id = id;
  if (mgr != nullptr) (mgr->*set_dev)(dev);
  return 0;
}

int find_by_name(const std::vector<MidiDevSelectorInterface::Properties>& list, const std::string& name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The first match wins, so of two ports with the same name only the earlier can be chosen this
    // way.
    if (basic::strcmp_ci(list[i]._name.c_str(), name.c_str())) return int(i);
  }
  return -1;
}

}  // namespace

int MidiDevSelectorInterface::select_dev_in(int id) {
  // The old port is known only through the manager, so without one there is nothing to disconnect.
  MidiInInterface* old_dev = _midi_mgr != nullptr ? _midi_mgr->get_input_device() : nullptr;
  return select_port<MidiInInterface>(
      old_dev, _cur_in, id, [this](int i, MidiInInterface*& d) { return do_select_dev_in(i, d); },
      &MidiMgr::set_input_device, _midi_mgr);
}

int MidiDevSelectorInterface::select_dev_out(int id) {
  MidiOutInterface* old_dev = _midi_mgr != nullptr ? _midi_mgr->get_output_device() : nullptr;
  return select_port<MidiOutInterface>(
      old_dev, _cur_out, id, [this](int i, MidiOutInterface*& d) { return do_select_dev_out(i, d); },
      &MidiMgr::set_output_device, _midi_mgr);
}

int MidiDevSelectorInterface::select_dev_in(const std::string& name) {
  // An unknown name gives -1, which closes the current port instead of keeping it.
  return select_dev_in(find_by_name(_prop_list_in, name));
}

int MidiDevSelectorInterface::select_dev_out(const std::string& name) {
  return select_dev_out(find_by_name(_prop_list_out, name));
}

int MidiDevSelectorInterface::select_default_dev(bool input, bool output) {
  // A direction that is switched off or has no ports is selected as -1, so its old port is closed.
  // If the input fails, the output is left alone.
  const int ret = select_dev_in((input && get_nbr_dev_in() > 0) ? 0 : -1);
  if (ret != 0) return ret;
  return select_dev_out((output && get_nbr_dev_out() > 0) ? 0 : -1);
}

namespace {

// The port's section of a stored "midi" section, or null when it is missing or not a section.
const basic::ConfKeyMulti* find_port_section(const basic::ConfKeyMulti& section, const char* name) {
  const long pos = section.find_index(name);
  if (pos < 0) return nullptr;
  const auto* port = dynamic_cast<const basic::ConfKeyMulti*>(&section.use_key(pos));
  if (port == nullptr) {
    ZOLT_LOG_WARNING("MIDI settings: \"%1%\" is not a section, skipped", name);
  }
  return port;
}

// An empty result means that no usable name is stored, whether the section, the key or the text is
// missing.
std::string stored_port_name(const basic::ConfKeyMulti& section, const char* name) {
  const basic::ConfKeyMulti* port = find_port_section(section, name);
  if (port == nullptr) return "";
  const long pos = port->find_index_data("name");
  if (pos < 0) return "";
  const auto* data = dynamic_cast<const basic::ConfKeyData*>(&port->use_key(pos));
  const auto* text = data != nullptr ? dynamic_cast<const basic::ConfKeyContentString*>(&data->use_content()) : nullptr;
  if (text == nullptr) {
    ZOLT_LOG_WARNING("MIDI settings: the port name of \"%1%\" is not a text, skipped", name);
    return "";
  }
  return text->get_text();
}

}  // namespace

int MidiDevSelectorInterface::select_devices_from_key(const basic::ConfKeyMulti& section) {
  const std::string in_name = stored_port_name(section, PORT_IN);
  // Without a stored name the current port stays, whereas a stored "none" is looked up like any
  // other name and, if no port bears it, deselects.
  if (!in_name.empty()) {
    const int ret = select_dev_in(in_name);
    if (ret != 0) return ret;
  }
  const std::string out_name = stored_port_name(section, PORT_OUT);
  if (!out_name.empty()) return select_dev_out(out_name);
  return 0;
}

int MidiDevSelectorInterface::save_settings(basic::ConfKeyMulti& section) {
  struct Dir {
    const char* key;
    int cur;
    const std::vector<Properties>& list;
    MidiDevInterface* dev;
  };
  const Dir dirs[] = {
      {PORT_IN, _cur_in, _prop_list_in, _midi_mgr != nullptr ? _midi_mgr->get_input_device() : nullptr},
      {PORT_OUT, _cur_out, _prop_list_out, _midi_mgr != nullptr ? _midi_mgr->get_output_device() : nullptr},
  };
  for (const Dir& d : dirs) {
    basic::ConfKeyMulti port(d.key);
    // The id may be -1 or lie past the end of the list; "none" is stored then.
    const bool valid = d.cur >= 0 && d.cur < int(d.list.size());
    port.push_back(basic::ConfKeyData(NAME, valid ? d.list[std::size_t(d.cur)]._name : std::string(NONE)));
    if (d.dev != nullptr) {
      const int ret = d.dev->save_settings(port);
      if (ret != 0) return ret;
    }
    // The section is added only once the device has saved into it, so a failure stores nothing for
    // this direction.
    section.add_unique(port);
  }
  return 0;
}

int MidiDevSelectorInterface::load_settings(const basic::ConfKeyMulti& section) {
  // Ports are selected first, so that the devices fetched below are the newly opened ones and
  // receive their own settings.
  int ret = select_devices_from_key(section);
  if (ret != 0) return ret;
  MidiDevInterface* devs[2] = {_midi_mgr != nullptr ? _midi_mgr->get_input_device() : nullptr,
                               _midi_mgr != nullptr ? _midi_mgr->get_output_device() : nullptr};
  const char* keys[2] = {PORT_IN, PORT_OUT};
  for (int i = 0; i < 2; ++i) {
    if (devs[i] == nullptr) continue;
    const basic::ConfKeyMulti* port = find_port_section(section, keys[i]);
    if (port != nullptr) ret = devs[i]->load_settings(*port);
  }
  return ret;
}

int MidiDevSelCompInterface::scan_dev_in(int start_id) {
  const int ret = do_scan_dev_in(start_id);
  if (ret != 0) return ret;
  _start_in = start_id;
  // The component adds its ports to the dispatcher's list, and the growth of that list is its
  // share. If the list held 3 ports and now holds 5, this component owns ids 3 and 4. After a
  // failed scan the former range stays.
  _nbr_in = (_dispatcher != nullptr ? _dispatcher->get_nbr_dev_in() : start_id) - start_id;
  return 0;
}

int MidiDevSelCompInterface::scan_dev_out(int start_id) {
  const int ret = do_scan_dev_out(start_id);
  if (ret != 0) return ret;
  _start_out = start_id;
  _nbr_out = (_dispatcher != nullptr ? _dispatcher->get_nbr_dev_out() : start_id) - start_id;
  return 0;
}

// An id of another component is no error: it gives 0, so the dispatcher can ask all of them in
// turn.
int MidiDevSelCompInterface::configure_dev_in(int id) { return owns_in(id) ? do_configure_dev_in(id) : 0; }
int MidiDevSelCompInterface::configure_dev_out(int id) { return owns_out(id) ? do_configure_dev_out(id) : 0; }

int MidiDevSelCompInterface::select_dev_in(int id, MidiInInterface*& dev) {
  if (owns_in(id)) return do_select_dev_in(id, dev);
  // The id belongs elsewhere or to no port, so this component gives up its device; dev is left as
  // it is, for the owner may already have filled it.
  do_remove_dev_in();
  return 0;
}

int MidiDevSelCompInterface::select_dev_out(int id, MidiOutInterface*& dev) {
  if (owns_out(id)) return do_select_dev_out(id, dev);
  do_remove_dev_out();
  return 0;
}

void MidiDevSelCompInterface::restore() {
  do_restore();
  // An empty range, so that ids from an earlier scan no longer count as this component's.
  _start_in = -1;
  _nbr_in = 0;
  _start_out = -1;
  _nbr_out = 0;
}

void MidiDevSelDispatcher::register_dev_list(MidiDevSelCompInterface& comp) {
  // Only the pointer is kept, so the component must outlive the dispatcher's use of it. The order
  // of registration decides the order of the port ids.
  _comp_list.push_back(&comp);
  comp.register_ack(*this);
}

int MidiDevSelDispatcher::init() {
  for (MidiDevSelCompInterface* c : _comp_list) {
    const int ret = c->init();
    // Components before the failing one stay initialised, and _init_flag stays as it was.
    if (ret != 0) return ret;
  }
  _init_flag = true;
  return 0;
}

void MidiDevSelDispatcher::restore() {
  for (MidiDevSelCompInterface* c : _comp_list) c->restore();
  _init_flag = false;
  _prop_list_in.clear();
  _prop_list_out.clear();
}

int MidiDevSelDispatcher::configure_dev_in() {
  for (MidiDevSelCompInterface* c : _comp_list) {
    const int ret = c->configure_dev_in(_cur_in);
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiDevSelDispatcher::configure_dev_out() {
  for (MidiDevSelCompInterface* c : _comp_list) {
    const int ret = c->configure_dev_out(_cur_out);
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiDevSelDispatcher::scan_dev_in() {
  // The list must be empty before the loop, since its current length is the first id given to the
  // next component.
  _prop_list_in.clear();
  for (MidiDevSelCompInterface* c : _comp_list) {
    const int ret = c->scan_dev_in(get_nbr_dev_in());
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiDevSelDispatcher::scan_dev_out() {
  _prop_list_out.clear();
  for (MidiDevSelCompInterface* c : _comp_list) {
    const int ret = c->scan_dev_out(get_nbr_dev_out());
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiDevSelDispatcher::do_select_dev_in(int id, MidiInInterface*& dev) {
  // Stays null when no component owns the id, which select_port takes as no port.
  dev = nullptr;
  for (MidiDevSelCompInterface* c : _comp_list) {
    // The loop goes on after the owner was found, because later components still have to remove a
    // device they opened earlier.
    const int ret = c->select_dev_in(id, dev);
    if (ret != 0) return ret;
  }
  return 0;
}

int MidiDevSelDispatcher::do_select_dev_out(int id, MidiOutInterface*& dev) {
  dev = nullptr;
  for (MidiDevSelCompInterface* c : _comp_list) {
    const int ret = c->select_dev_out(id, dev);
    if (ret != 0) return ret;
  }
  return 0;
}

}  // namespace rezi
