#pragma once

#include <string>
#include <vector>

#include "basic/SettingClientInterface.h"

namespace rezi {

class MidiInInterface;
class MidiMgr;
class MidiOutInterface;

// The selector of the instance's MIDI ports, as the MIDI manager and the GUI see it. Port
// numbers index the property lists; -1 means no port. The choice is stored in the "midi"
// section as "port_in" and "port_out", each with the port's "name" ("none" for no port).
class MidiDevSelectorInterface : public basic::SettingClientInterface {
public:
  struct Properties {
    std::string _name;
    bool _flag = false;
  };

  ~MidiDevSelectorInterface() override = default;

  void connect_midi_mgr(MidiMgr& mgr) { _midi_mgr = &mgr; }
  MidiMgr* use_midi_mgr() const { return _midi_mgr; }

  int scan_devices();
  bool are_devices_scanned() const { return _scanned_flag; }

  int get_nbr_dev_in() const { return int(_prop_list_in.size()); }
  const Properties& get_dev_in_prop(int id) const { return _prop_list_in[std::size_t(id)]; }
  int get_nbr_dev_out() const { return int(_prop_list_out.size()); }
  const Properties& get_dev_out_prop(int id) const { return _prop_list_out[std::size_t(id)]; }
  std::vector<Properties>& use_prop_list_in() { return _prop_list_in; }
  std::vector<Properties>& use_prop_list_out() { return _prop_list_out; }
  int get_dev_in_cur_id() const { return _cur_in; }
  int get_dev_out_cur_id() const { return _cur_out; }

  int select_dev_in(int id);
  int select_dev_out(int id);
  int select_dev_in(const std::string& name);
  int select_dev_out(const std::string& name);
  int select_default_dev(bool input, bool output);
  int select_devices_from_key(const basic::ConfKeyMulti& section);

  int save_settings(basic::ConfKeyMulti& section) override;
  int load_settings(const basic::ConfKeyMulti& section) override;

  virtual int init() = 0;
  virtual void restore() = 0;
  virtual int configure_dev_in() = 0;
  virtual int configure_dev_out() = 0;
  virtual int scan_dev_in() = 0;
  virtual int scan_dev_out() = 0;
  virtual int do_select_dev_in(int id, MidiInInterface*& dev) = 0;
  virtual int do_select_dev_out(int id, MidiOutInterface*& dev) = 0;

protected:
  static const char PORT_IN[];
  static const char PORT_OUT[];
  static const char NAME[];
  static const char NONE[];

  MidiMgr* _midi_mgr = nullptr;
  std::vector<Properties> _prop_list_in;
  std::vector<Properties> _prop_list_out;
  int _cur_in = -1;
  int _cur_out = -1;
  bool _scanned_flag = false;
};

class MidiDevSelDispatcher;

// The part of a host adapter that contributes ports; it owns the contiguous port numbers from
// its first number on.
class MidiDevSelCompInterface {
public:
  virtual ~MidiDevSelCompInterface() = default;

  void register_ack(MidiDevSelDispatcher& dispatcher) { _dispatcher = &dispatcher; }
  MidiDevSelDispatcher* use_dispatcher() const { return _dispatcher; }
  int get_start_id_in() const { return _start_in; }
  int get_nbr_dev_in() const { return _nbr_in; }
  int get_start_id_out() const { return _start_out; }
  int get_nbr_dev_out() const { return _nbr_out; }

  int scan_dev_in(int start_id);
  int scan_dev_out(int start_id);
  int configure_dev_in(int id);
  int configure_dev_out(int id);
  int select_dev_in(int id, MidiInInterface*& dev);
  int select_dev_out(int id, MidiOutInterface*& dev);
  void restore();

  virtual int init() = 0;

protected:
  virtual void do_restore() = 0;
  virtual int do_configure_dev_in(int id) = 0;
  virtual int do_configure_dev_out(int id) = 0;
  virtual int do_scan_dev_in(int start_id) = 0;
  virtual int do_scan_dev_out(int start_id) = 0;
  virtual int do_select_dev_in(int id, MidiInInterface*& dev) = 0;
  virtual int do_select_dev_out(int id, MidiOutInterface*& dev) = 0;
  virtual void do_remove_dev_in() = 0;
  virtual void do_remove_dev_out() = 0;

private:
  bool owns_in(int id) const { return _start_in >= 0 && id >= _start_in && id < _start_in + _nbr_in; }
  bool owns_out(int id) const { return _start_out >= 0 && id >= _start_out && id < _start_out + _nbr_out; }

  MidiDevSelDispatcher* _dispatcher = nullptr;
  int _start_in = -1;
  int _nbr_in = 0;
  int _start_out = -1;
  int _nbr_out = 0;
};

// The selector used by every adapter: gathers the ports of all registered components into one
// numbering and routes each request to the component that owns the port.
class MidiDevSelDispatcher : public MidiDevSelectorInterface {
public:
  void register_dev_list(MidiDevSelCompInterface& comp);
  void add_dev_in(const Properties& prop) { _prop_list_in.push_back(prop); }
  void add_dev_out(const Properties& prop) { _prop_list_out.push_back(prop); }
  bool is_initialised() const { return _init_flag; }

  int init() override;
  void restore() override;
  int configure_dev_in() override;
  int configure_dev_out() override;
  // A scan lists the ports anew, so scanning twice never lists a port twice.
  int scan_dev_in() override;
  int scan_dev_out() override;
  int do_select_dev_in(int id, MidiInInterface*& dev) override;
  int do_select_dev_out(int id, MidiOutInterface*& dev) override;

private:
  std::vector<MidiDevSelCompInterface*> _comp_list;
  bool _init_flag = false;
};

}  // namespace rezi
