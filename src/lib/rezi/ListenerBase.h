#pragma once
// Listeners that bind a toolkit control to a plug-in parameter. A user's edit is offered to the
// GUI-side host bridge with the priority the control passes; changes coming back from the plug-in
// are shown as automatic changes, which are never sent back.

#include "direzi/DefaultEventListener.h"

namespace rezi {

class HostGuiInterface;
class MetaControlList;
class NormalizedParamInterface;
class NumParamMgrInterface;
class NumParamMgrInterface2;

class ListenerBase : public direzi::DefaultEventListener {
public:
  bool can_num_val_be_changed(int priority) override;
  bool reserve_num_val(int priority) override;
  void release_num_val(int priority) override;
  double change_num_val_user(double val, int priority) override;

  virtual HostGuiInterface* get_host() const { return _host_ptr; }
  virtual void set_host(HostGuiInterface& host) { _host_ptr = &host; }
  virtual void associate_param(int index, NormalizedParamInterface& param);
  virtual const NormalizedParamInterface* use_param() const { return _param_ptr; }
  virtual NormalizedParamInterface* use_param() { return _param_ptr; }
  // Shows the parameter's value on the control as a refresh (priority 1).
  virtual void update_display();

  void set_meta_list(MetaControlList& list) { _meta_list_ptr = &list; }
  MetaControlList* use_meta_list() const { return _meta_list_ptr; }
  int get_param_index() const { return _param_index; }

private:
  MetaControlList* _meta_list_ptr = nullptr;
  HostGuiInterface* _host_ptr = nullptr;
  int _param_index = -1;
  NormalizedParamInterface* _param_ptr = nullptr;
};

// A parameter listener that knows the editor owning it.
class NumParamListenerBase : public virtual ListenerBase {
public:
  void set_num_param_mgr(NumParamMgrInterface2* mgr_ptr) { _mgr_ptr = mgr_ptr; }
  NumParamMgrInterface2* use_num_param_mgr() const { return _mgr_ptr; }

private:
  NumParamMgrInterface2* _mgr_ptr = nullptr;
};

// A parameter listener that knows the numeric editor it belongs to; the editor sets itself
// there whenever it is given the listener.
class NumParamListener : public ListenerBase {
public:
  void set_num_param_mgr(NumParamMgrInterface& mgr) { _num_mgr_ptr = &mgr; }
  NumParamMgrInterface* use_num_param_mgr() const { return _num_mgr_ptr; }

private:
  NumParamMgrInterface* _num_mgr_ptr = nullptr;
};

// The listener of a numeric editor's main control: activating the control selects the editor,
// each value change rewrites the editor's value box.
class NumValListenerInterface : public NumParamListener {
public:
  void activate() override;
  void deactivate() override {}
  double change_num_val(double val, int priority) override;
  void update_text(double val);
};

}  // namespace rezi
