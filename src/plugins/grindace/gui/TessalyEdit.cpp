/*
 * Swaps the text boxes of the last activated knob into one shared group, and ties the octave menu
 * to its hidden parameter. An activation passes from listener to element, which hides the element
 * the manager holds as active, records itself there and adds its own boxes. A menu choice goes out
 * normalized as a user change; a value coming in only moves the tick.
 */
#include "TessalyEdit.h"

#include <cmath>

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessParams.h"

namespace {

// The group takes the boxes' new places from its own.
void refresh_children(direzi::CtrlGroupItem& cgi) { cgi.refresh_coord(cgi.get_coord()); }

}  // namespace

void TessalyEditElement::init(TessalyEditMgr& mgr, TessalyEditListener& listener,
                              const std::vector<direzi::TextBox*>& tb_list) {
  _tb_list = tb_list;
  _mgr = &mgr;
  _listener = &listener;
  listener.set_element(*this);
}

void TessalyEditElement::show() {
  direzi::CtrlGroupItem* cgi = _mgr != nullptr ? _mgr->use_edit_cgi() : nullptr;
  if (cgi == nullptr) return;
  for (direzi::TextBox* tb : _tb_list) {
    cgi->push_back(*tb);
    refresh_children(*cgi);
    tb->refresh_display();
  }
  cgi->invalidate_all();
}

void TessalyEditElement::hide() {
  direzi::CtrlGroupItem* cgi = _mgr != nullptr ? _mgr->use_edit_cgi() : nullptr;
  direzi::ControlInterface* knob = _listener != nullptr ? _listener->use_ci() : nullptr;
  if (cgi == nullptr || knob == nullptr) return;
  knob->deactivate();
  knob->refresh_display();
  for (direzi::TextBox* tb : _tb_list) cgi->erase(*tb);
  cgi->invalidate_all();
}

void TessalyEditElement::notify_activation() {
  if (_mgr == nullptr) return;
  TessalyEditElement* active = _mgr->get_active_element();
  if (active == this) return;
  if (active != nullptr) active->hide();
  _mgr->set_active_element(*this);
  show();
}

void TessalyEditElement::restore() {
  // Swapping with an empty temporary also frees the vector's storage; the boxes themselves are not
  // deleted.
  std::vector<direzi::TextBox*>().swap(_tb_list);
  _mgr = nullptr;
  _listener = nullptr;
}

void TessalyEditListener::activate() {
  if (_element != nullptr) _element->notify_activation();
}

void TessListenerOffset::build_menu() {
  double val_arr[NBR_ITEMS];
  // Entry k holds octave k - 2, so entry 11 holds 9.
  for (int k = 0; k < NBR_ITEMS; ++k) val_arr[k] = double(k + LOWEST);
  _menu.build(*this, "Tessaly Mapping", rezi::TessKbdOffset::_type_name_0, val_arr);
}

void TessListenerOffset::menu_set_val(double val) {
  const rezi::NormalizedParamInterface* param = use_param();
  if (param == nullptr) return;
  change_num_val_user(double(param->normalize_val(val)), 0);
}

void TessListenerOffset::refresh_menu(double val) {
  // Halves go up: -2.5 is "All octaves", 9.5 is past the menu.
  const double twice = (val - double(LOWEST)) * 2 + 0.5;
  int k = -1;
  // The range test comes first because converting a huge or non-finite double to int is undefined.
  // The shift then halves, rounding down: 3.2 gives 10.9, rounded to 11, so entry 5, octave 3.
  if (std::isfinite(twice) && twice > -4 && twice < 2 * NBR_ITEMS + 4) k = int(std::nearbyint(twice)) >> 1;
  _menu.tick(k);
}

void TessListenerOffset::update_display() {
  if (const rezi::NormalizedParamInterface* param = use_param()) refresh_menu(param->get_val());
}

double TessListenerOffset::change_num_val(double val, int) {
  // Here val arrives normalized, whereas update_display reads octaves directly.
  if (const rezi::NormalizedParamInterface* param = use_param()) refresh_menu(param->denormalize_val(float(val)));
  return val;
}
