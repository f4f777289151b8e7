/*
 * Carries a band's distortion type between its normalised parameter, the type spin, the family
 * buttons and the menu. The buttons and the menu entries do not touch the display themselves: they
 * send a user change of the value, and the band, picture, name and remembered place are updated in
 * change_num_val. Type 0 stands outside the families; types 1 to 111 form three runs of 37.
 */
#include "DistoTypeListener.h"

#include <algorithm>

#include "basic/fnc.h"
#include "direzi/ControlInterface.h"
#include "direzi/MenuRequest.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/TextBox.h"
#include "grindace/DistType.h"
#include "grindace/ParamBand.h"
#include "rezi/NormalizedParamInterface.h"

const char* const DistoTypeMListener::_dist_sub_type_0_arr[DistoTypeListener::NBR_FAMILIES] = {"Standard", "Xxx",
                                                                                              "Odd"};

// Each family listener keeps a reference to this object, so the object must stay where it was
// built.
DistoTypeListener::DistoTypeListener() : _family_listener_arr{{*this, 0}, {*this, 1}, {*this, 2}} {}

void DistoTypeListener::init(DistoNotifiedInterface& notified, direzi::PicLayer& layer, direzi::PushButton& family_0,
                             direzi::PushButton& family_1, direzi::PushButton& family_2) {
  _notified_ptr = &notified;
  _layer_ptr = &layer;
  direzi::PushButton* buttons[NBR_FAMILIES] = {&family_0, &family_1, &family_2};
  for (int f = 0; f < NBR_FAMILIES; ++f) buttons[f]->push_back_listener(&_family_listener_arr[f]);
}

int DistoTypeListener::snap_type(double val) {
  return std::min(ParamBandDistoType::conv_n_to_type(float(val)), MAX_TYPE);
}

double DistoTypeListener::change_num_val_user(double val, int priority) {
  const double n = ParamBandDistoType::conv_type_to_n(snap_type(val));
  rezi::ListenerBase::change_num_val_user(n, priority);
  return n;
}

double DistoTypeListener::change_num_val_auto(double val, int priority) {
  const double n = ParamBandDistoType::conv_type_to_n(snap_type(val));
  rezi::ListenerBase::change_num_val_auto(n, priority);
  return n;
}

double DistoTypeListener::change_num_val(double val, int priority) {
  const int t = ParamBandDistoType::conv_n_to_type(float(val));
  if (_notified_ptr != nullptr) _notified_ptr->notify_band_dist_type(t);
  // A layer without pictures shows nothing.
  if (_layer_ptr != nullptr && _layer_ptr->get_nbr_pic() > 0) {
    // The test for at least one picture also keeps the upper bound from falling to -1, below the
    // lower one, which std::clamp does not allow.
    _layer_ptr->set_single_pic(std::clamp(t, 0, _layer_ptr->get_nbr_pic() - 1));
  }
  if (_name_box_ptr != nullptr) _name_box_ptr->set_text(DistType::_type_name_0_arr[std::clamp(t, 0, MAX_TYPE)]);
  // Type 0 leaves the place alone, so a family button pressed after it returns to the last place
  // used.
  if (t > 0) _offset = compute_family_offset(t);
  return rezi::NumValListenerInterface::change_num_val(val, priority);
}

void DistoTypeListener::notify_familly(int family) {
  const rezi::NormalizedParamInterface* param = use_param();
  direzi::ControlInterface* spin = use_ci();
  if (param == nullptr || spin == nullptr) return;
  const int t = ParamBandDistoType::conv_n_to_type(param->get_val_norm());
  // Pressing the button of the current family selects type 0. From type 40, in family 1 at place
  // 2, the button of family 2 gives 2 * 37 + 2 + 1 = 77.
  const int type = compute_family_nbr(t) == family ? 0 : family * FAMILY_LEN + _offset + 1;
  spin->set_val_user(ParamBandDistoType::conv_type_to_n(type), FAMILY_PRIORITY);
}

void DistoTypeMListener::DistTypeMenuElement::init(DistoTypeListener& listener, int type, DistSubType sub_type) {
  _type_listener_ptr = &listener;
  _val = ParamBandDistoType::conv_type_to_n(type);
  _menu_item.set_label(DistType::_type_name_0_arr[type]);
  _menu_item.set_listener(*this);
  _sub_type = sub_type;
}

int DistoTypeMListener::DistTypeMenuElement::do_act() {
  if (_type_listener_ptr != nullptr) _type_listener_ptr->change_num_val_user(_val, 1);
  return 0;
}

void DistoTypeMListener::init(DistoTypeListener& listener) {
  _type_listener_ptr = &listener;
  build_menu();
}

void DistoTypeMListener::build_menu() {
  // The elements get their final number at once: init passes each one by reference as its menu
  // item's listener, and a later growth of the vector would move them.
  _element_arr.assign(DistType::NBR_TYPES, DistTypeMenuElement());
  for (int i = 0; i < DistType::NBR_TYPES; ++i) {
    const char* name_0 = DistType::_type_name_0_arr[i];
    DistSubType sub = DistSubType_STD;
    // "None" may stand anywhere in the name, while "3x " and "Odd " count only at its start; other
    // names are standard.
    if (basic::search_str_ci("None", name_0) >= 0) {
      sub = DistSubType_ROOT;
    } else if (basic::search_str_ci("3x ", name_0) == 0) {
      sub = DistSubType_3X;
    } else if (basic::search_str_ci("Odd ", name_0) == 0) {
      sub = DistSubType_ODD;
    }
    DistTypeMenuElement& e = _element_arr[std::size_t(i)];
    e.init(*_type_listener_ptr, i, sub);
    (sub == DistSubType_ROOT ? _root_list : _family_list_arr[sub]).push_back(e.use_menu_item());
  }
  for (int f = 0; f < DistoTypeListener::NBR_FAMILIES; ++f) {
    _family_list_arr[f].set_label(_dist_sub_type_0_arr[f]);
    _root_list.push_back(_family_list_arr[f]);
  }
}

void DistoTypeMListener::open_menu() {
  const rezi::NormalizedParamInterface* param = _type_listener_ptr != nullptr ? _type_listener_ptr->use_param() : nullptr;
  // Without a parameter the menu opens with type 0 checked.
  const int t = param != nullptr ? DistoTypeListener::snap_type(param->get_val_norm()) : 0;
  // ROOT is -1, which equals no family index, so no family is checked for a type that sits in the
  // root list.
  int sub = DistSubType_ROOT;
  for (int i = 0; i < int(_element_arr.size()); ++i) {
    _element_arr[std::size_t(i)].use_menu_item().set_check(i == t);
    if (i == t) sub = _element_arr[std::size_t(i)].get_sub_type();
  }
  for (int f = 0; f < DistoTypeListener::NBR_FAMILIES; ++f) _family_list_arr[f].set_check(f == sub);
  direzi::ControlInterface* button = use_ci();
  if (button == nullptr) return;
  direzi::MenuStop stop;
  button->send_message(stop);
  direzi::MenuRequest request(_root_list, direzi::Coord2D(0, 0));
  button->send_message(request);
}

void DistoTypeMListener::send_custom_event(long id, void*) {
  if (id != 0) return;
  open_menu();
  if (_type_listener_ptr != nullptr) _type_listener_ptr->activate();
}
