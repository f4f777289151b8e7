#pragma once
// Loads objects (samples) away from the code that needs them. Clients talk to it only through
// their ports: they ask to use an object described by a request, and later release it. The
// loader creates each object once through the factory, shares it among its clients, loads it
// when its turn comes, tells every client when it is loading, available or failed, and drops
// it once no client uses it. All work happens in process(), on the thread of its owner.

#include "basic/BkgLoadBidiPort.h"
#include "basic/BkgLoadObjFactoryInterface.h"
#include "basic/BkgLoadStateObjLoad.h"
#include "basic/DynArray.h"

#include <cstdint>
#include <map>

namespace basic {

class BkgLoader {
public:
  explicit BkgLoader(int nbr_ports);
  BkgLoader(const BkgLoader&) = delete;
  BkgLoader& operator=(const BkgLoader&) = delete;
  virtual ~BkgLoader() = default;

  // Not owned; must be attached before the first use message is processed.
  void attach_loader_factory(BkgLoadObjFactoryInterface& factory);
  BkgLoadBidiPort& use_port(int port);
  const BkgLoadBidiPort& use_port(int port) const;
  int get_nbr_ports() const { return _nbr_ports; }
  // The number of load parts (a whole load for an object that does not split it) that one
  // process() may run.
  void set_max_op_per_process(int nbr_op);

  // One pass: read every port's requests, drop unused objects, then load and notify.
  void process();
  // True while a load waits or is under way (its requests read by a pass).
  bool is_loading() const;

private:
  using ObjMap = std::map<long, BkgLoadStateObjLoad>;

  void process_use(int port, BkgLoadObjInfoInterface& info);
  void process_release(int port, long key);
  void process_get_state(int port, long key);
  void process_load_first(int port, long key);
  // Runs parts of the record's load while the pass allows; false once the pass is used up.
  bool run_record(long key, BkgLoadStateObjLoad& rec, int& nbr_ops);
  // True when it started a load.
  bool process_record(long key, BkgLoadStateObjLoad& rec);
  void notify_clients(BkgLoadStateObjLoad& rec, const BkgLoadMsg& msg);
  void send(int port, const BkgLoadMsg& msg);

  std::int32_t _nbr_ports;
  std::int32_t _max_op_per_process = 1;
  BkgLoadObjFactoryInterface* _factory_ptr = nullptr;
  DynArray<BkgLoadBidiPort> _port_arr;
  ObjMap _obj_map;
};

}  // namespace basic
