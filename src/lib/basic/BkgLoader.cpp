#include "basic/BkgLoader.h"

#include <cassert>
#include <stdexcept>

namespace basic {

BkgLoader::BkgLoader(int nbr_ports) : _nbr_ports(nbr_ports) {
  if (nbr_ports < 0) {
    throw std::logic_error("basic::BkgLoader::BkgLoader () : negative number of ports.");
  }
  _port_arr.resize(static_cast<std::uint64_t>(nbr_ports));
}

void BkgLoader::attach_loader_factory(BkgLoadObjFactoryInterface& factory) { _factory_ptr = &factory; }

BkgLoadBidiPort& BkgLoader::use_port(int port) {
  assert(port >= 0 && port < _nbr_ports);
  return _port_arr[static_cast<std::uint64_t>(port)];
}

const BkgLoadBidiPort& BkgLoader::use_port(int port) const {
  assert(port >= 0 && port < _nbr_ports);
  return _port_arr[static_cast<std::uint64_t>(port)];
}

void BkgLoader::set_max_op_per_process(int nbr_op) { _max_op_per_process = nbr_op; }

void BkgLoader::process() {
  // 1. Requests, port by port, in the order of arrival.
  for (int port = 0; port < _nbr_ports; ++port) {
    BkgLoadMsg msg;
    while (use_port(port).use_cli_to_svr().pop(msg)) {
      switch (msg.get_type()) {
        case BkgLoadMsg::Type_USE:
          if (msg.get_info_ptr() != nullptr) {
            process_use(port, *msg.get_info_ptr());
          }
          break;
        case BkgLoadMsg::Type_RELEASE:
          process_release(port, msg.get_key());
          break;
        case BkgLoadMsg::Type_GET_STATE:
          process_get_state(port, msg.get_key());
          break;
        case BkgLoadMsg::Type_LOAD_FIRST:
          process_load_first(port, msg.get_key());
          break;
        default:
          break;  // other kinds are ignored
      }
    }
  }

  // 2. Objects that no client uses any more.
  for (auto it = _obj_map.begin(); it != _obj_map.end();) {
    if (it->second.use_client_list().empty()) {
      it = _obj_map.erase(it);
    } else {
      ++it;
    }
  }

  // 3. Parts of loads, at most _max_op_per_process of them. A load runs to its end before the
  // next one starts: the one under way, then those a client asked for first, then the others,
  // each group lowest keys first.
  int nbr_ops = 0;
  for (auto& [key, rec] : _obj_map) {
    if (rec.is_waiting_to_be_loaded() && rec.use_obj()->get_state() == BkgLoadObjInterface::State_LOADING &&
        !run_record(key, rec, nbr_ops)) {
      return;
    }
  }
  for (auto& [key, rec] : _obj_map) {
    if (rec.is_loaded_first() && !run_record(key, rec, nbr_ops)) {
      return;
    }
  }
  for (auto& [key, rec] : _obj_map) {
    if (!run_record(key, rec, nbr_ops)) {
      return;
    }
  }
}

bool BkgLoader::run_record(long key, BkgLoadStateObjLoad& rec, int& nbr_ops) {
  while (nbr_ops < _max_op_per_process && process_record(key, rec)) {
    ++nbr_ops;
  }
  if (!rec.is_waiting_to_be_loaded()) {
    rec.load_first(false);
  }
  return nbr_ops < _max_op_per_process;
}

bool BkgLoader::is_loading() const {
  for (const auto& entry : _obj_map) {
    if (entry.second.is_waiting_to_be_loaded()) return true;
  }
  return false;
}

void BkgLoader::process_use(int port, BkgLoadObjInfoInterface& info) {
  const long key = info.get_key();
  auto it = _obj_map.find(key);
  if (it == _obj_map.end()) {
    BkgLoadObjInterface* obj_ptr = (_factory_ptr != nullptr) ? _factory_ptr->create(info) : nullptr;
    if (obj_ptr == nullptr) {
      // No object to share: the client learns it through an invalid state.
      send(port, BkgLoadMsg(BkgLoadMsg::Type_USE_REPLY, key, BkgLoadObjInterface::State_INVALID, 0));
      return;
    }
    it = _obj_map.emplace(key, BkgLoadStateObjLoad()).first;
    it->second.set_object(*obj_ptr);
  }
  BkgLoadStateObjLoad& rec = it->second;
  BkgLoadObjInterface& obj = *rec.use_obj();

  const BkgLoadObjInterface::State state = obj.get_state();
  void* handle_ptr = nullptr;
  if (state == BkgLoadObjInterface::State_AVAILABLE) {
    handle_ptr = obj.get_handle();
  } else if (state == BkgLoadObjInterface::State_FAILED && !rec.is_waiting_to_be_loaded()) {
    obj.change_loading_info(info);
  }
  if (state == BkgLoadObjInterface::State_MISSING || state == BkgLoadObjInterface::State_FAILED) {
    rec.queue_for_later_loading(true);
    rec.request_notification(true);
  }
  rec.use_client_list().insert(port);
  send(port, BkgLoadMsg(BkgLoadMsg::Type_USE_REPLY, key, state, reinterpret_cast<std::intptr_t>(handle_ptr)));
}

void BkgLoader::process_release(int port, long key) {
  const auto it = _obj_map.find(key);
  if (it != _obj_map.end()) {
    it->second.use_client_list().erase(port);
  }
}

void BkgLoader::process_get_state(int port, long key) {
  const auto it = _obj_map.find(key);
  if (it == _obj_map.end() || it->second.use_client_list().count(port) == 0) {
    return;
  }
  send(port, BkgLoadMsg(BkgLoadMsg::Type_STATE, key, it->second.use_obj()->get_state(), 0));
}

void BkgLoader::process_load_first(int port, long key) {
  const auto it = _obj_map.find(key);
  if (it != _obj_map.end() && it->second.use_client_list().count(port) != 0 && it->second.is_waiting_to_be_loaded()) {
    it->second.load_first(true);
  }
}

bool BkgLoader::process_record(long key, BkgLoadStateObjLoad& rec) {
  BkgLoadObjInterface& obj = *rec.use_obj();
  bool load_flag = false;
  if (rec.is_waiting_to_be_loaded()) {
    // A load runs in parts, one per operation, so that a pass stays short.
    if (obj.get_state() != BkgLoadObjInterface::State_LOADING) {
      notify_clients(rec, BkgLoadMsg(BkgLoadMsg::Type_STATE, key, BkgLoadObjInterface::State_LOADING, 0));
    }
    if (obj.load_step()) {
      rec.queue_for_later_loading(false);
      rec.request_notification(true);
    }
    load_flag = true;
  }
  if (rec.is_notification_requested()) {
    const BkgLoadObjInterface::State state = obj.get_state();
    if (state == BkgLoadObjInterface::State_AVAILABLE) {
      notify_clients(rec, BkgLoadMsg(BkgLoadMsg::Type_AVAILABLE, key,
                                     reinterpret_cast<std::intptr_t>(obj.get_handle()), 0));
    } else if (state == BkgLoadObjInterface::State_FAILED) {
      notify_clients(rec, BkgLoadMsg(BkgLoadMsg::Type_STATE, key, state, 0));
    }
  }
  return load_flag;
}

void BkgLoader::notify_clients(BkgLoadStateObjLoad& rec, const BkgLoadMsg& msg) {
  for (const int port : rec.use_client_list()) {
    send(port, msg);
  }
  rec.request_notification(false);
}

void BkgLoader::send(int port, const BkgLoadMsg& msg) {
  use_port(port).use_svr_to_cli().push(msg);  // a full ring drops the message
}

}  // namespace basic
