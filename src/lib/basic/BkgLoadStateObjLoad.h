#pragma once
// The background loader's record of one key: the shared object, the ports of its clients and
// three flags. A copy shares the object.

#include "basic/BkgLoadObjInterface.h"
#include "basic/SharedPtr.h"

#include <set>

namespace basic {

class BkgLoadStateObjLoad {
public:
  using ObjSPtr = SharedPtr<BkgLoadObjInterface>;
  using ClientList = std::set<int>;

  BkgLoadStateObjLoad() = default;
  virtual ~BkgLoadStateObjLoad() = default;

  ObjSPtr& use_obj() { return _obj_sptr; }
  const ObjSPtr& use_obj() const { return _obj_sptr; }
  ClientList& use_client_list() { return _client_list; }
  const ClientList& use_client_list() const { return _client_list; }

  // Takes ownership of the object, releasing a former one.
  void set_object(BkgLoadObjInterface& obj);

  void queue_for_later_loading(bool flag) { _waiting_flag = flag; }
  bool is_waiting_to_be_loaded() const { return _waiting_flag; }
  void request_notification(bool flag) { _notification_flag = flag; }
  bool is_notification_requested() const { return _notification_flag; }
  // A client asked for this load before the others waiting.
  void load_first(bool flag) { _first_flag = flag; }
  bool is_loaded_first() const { return _first_flag; }

private:
  ObjSPtr _obj_sptr;
  ClientList _client_list;
  bool _waiting_flag = false;
  bool _notification_flag = false;
  bool _first_flag = false;
};

}  // namespace basic
