/*
 * Wires the gain editor and the group of hidden parameters to their managers, and puts their
 * controls into the caller's group. Gain changes arrive through the meta control list, whereas the
 * hidden slots use the bus manager found in the DSP. The constructor sets up each editor
 * completely before selecting it, and the destructor takes the controls out of the group again.
 */
#include "TesttoneParamEditors.h"

#include "TesttoneDsp.h"
#include "direzi/Coord2D.h"
#include "direzi/Rect.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace {

const int GAIN = TesttoneDsp::Param_GAIN;

// The position is relative to the parent and the box to the control itself, hence the box's origin
// at 0, 0.
void place(direzi::ControlInterface& ctrl, int x, int y, int w, int h) {
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
  ctrl.set_box(direzi::Rect(0, 0, w, h));
}

void setup_box(direzi::TextBox& box, const direzi::FontInterface& font, long colour, int w, int h) {
  box.set_font(font);
  box.set_frame_size(direzi::Coord2D(w, h));
  box.set_font_color(colour);
}

}  // namespace

TesttoneParamEditors::TesttoneParamEditors(rezi::DspInterface& dsp, rezi::HostGuiInterface& host,
                                           direzi::CtrlGroupItem& ctrls, const direzi::FontInterface& font,
                                           long colour)
    : _ctrls(ctrls), _master(&_mcl, &host, dsp) {
  // The list needs an entry per parameter before _mcl[GAIN] is used below. _master was given only
  // the list's address, so it can be constructed ahead of this.
  _mcl.resize(std::uint64_t(dsp.get_nbr_param()));

  // The gain: the knob is always shown, its editor's boxes while the editor is selected.
  place(_gain_knob, KNOB_X, KNOB_Y, KNOB_SIZE, KNOB_SIZE);
  const std::pair<direzi::TextBox*, int> boxes[] = {
      {_gain_name_box.get(), NAME_Y}, {_gain_val_box.get(), VAL_Y}, {_gain_unit_box.get(), UNIT_Y}};
  for (const auto& [box, y] : boxes) {
    setup_box(*box, font, colour, BOX_W, BOX_H);
    place(*box, BOX_X, y, BOX_W, BOX_H);
  }
  _gain_val_box->set_editable_flag(true);
  _gain_mgr.set_master_mgr_ptr(&_master);
  _gain_mgr.set_index(GAIN);
  _gain_mgr.set_tb_val_cgi_ptr(&ctrls);
  _gain_mgr.set_tb_name_cgi_ptr(&ctrls);
  _gain_mgr.set_tb_unit_cgi_ptr(&ctrls);
  _gain_mgr.set_tb_val(_gain_val_box);
  _gain_mgr.set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase>(new rezi::MainParamTbListener));
  _gain_mgr.set_tb_unit(_gain_unit_box);
  _gain_mgr.set_tb_name(_gain_name_box);
  _gain_listener.set_host(host);
  _gain_listener.set_meta_list(_mcl);
  _gain_listener.associate_param(GAIN, dsp.get_param_ref(GAIN));
  _mcl[GAIN].connect(_gain_knob, _gain_listener);
  _gain_mgr.set_ctrl_listener(&_gain_listener);
  _gain_mgr.associate_param();
  // Puts the knob at the parameter's present value, since no change may have arrived yet.
  _gain_knob.set_val_auto(double(dsp.get_param_ref(GAIN).get_val_norm()), 1);
  ctrls.push_back(_gain_knob);
  _gain_mgr.select();

  // The hidden placeholders on the bus, under one group editor.
  if (auto* hp = dynamic_cast<rezi::HPDspPart*>(&dsp)) {
    _hp_main_ptr = &hp->use_hp_main_mgr();
    _hp_cmd.set_main_mgr(*_hp_main_ptr);
    _hp_gui_mgr.init(*_hp_main_ptr);
    // From here the bus refers to a member of this object, which is why detach_bus has to run
    // first when the DSP outlives the editors.
    _hp_main_ptr->set_gui_mgr(_hp_gui_mgr);
    _hp_master.set_cmd_ptr(&_hp_cmd);
    _hp_master.set_mcl_ptr(&_hp_gui_mgr.use_meta_list());
    _hp_master.set_mgr_ptr(&_hp_gui_mgr);
    _hp_master.set_dsp_ptr(&dsp);
    _group.set_master_mgr_ptr(_hp_master);
    _group.set_main_index(GAIN);
    for (int slot = 0; slot < 2; ++slot) {
      const auto t = rezi::MCGroupMgr::ParamType(slot);
      auto* knob = new direzi::Knob;
      auto* box = new direzi::TextBox;
      // These plain pointers do not own the controls: the shared pointers handed to _group below
      // do. They serve the accessors and the destructor.
      _hidden_knob[slot] = knob;
      _hidden_box[slot] = box;
      // Slot 0 is placed at x = 20 and slot 1 at x = 20 + 50 = 70.
      place(*knob, HIDDEN_X + slot * HIDDEN_STEP, HIDDEN_KNOB_Y, HIDDEN_KNOB_SIZE, HIDDEN_KNOB_SIZE);
      setup_box(*box, font, colour, SMALL_BOX_W, BOX_H);
      place(*box, HIDDEN_X + slot * HIDDEN_STEP, HIDDEN_BOX_Y, SMALL_BOX_W, BOX_H);
      box->set_editable_flag(true);
      _group.set_index(t, slot);
      _group.set_ctrl(t, basic::SharedPtr<direzi::ControlInterface>(knob));
      _group.set_disp_ctrl(t, basic::SharedPtr<direzi::ControlInterface>(box));
      _group.set_ctrl_listener(t, basic::SharedPtr<rezi::MCListenerBase>(new HiddenKnobListener));
      _group.set_disp_listener(t, basic::SharedPtr<rezi::MCListenerBase>(new rezi::MCParamTbListener));
    }
    _group.set_cgi_ptr(&ctrls);
    _group.associate_param();
    for (int slot = 0; slot < 2; ++slot) _hp_gui_mgr.use_meta_list()[std::uint64_t(slot)].update_param();
    _group.select();
  }
}

void TesttoneParamEditors::detach_bus() {
  // Forgetting the pointer afterwards makes a second call do nothing.
  if (_hp_main_ptr != nullptr) _hp_main_ptr->clear_gui_mgr();
  _hp_main_ptr = nullptr;
}

TesttoneParamEditors::~TesttoneParamEditors() {
  // The window may be gone already: the controls leave the group without a redraw.
  _ctrls.erase(_gain_knob);
  for (direzi::TextBox* box : {_gain_name_box.get(), _gain_val_box.get(), _gain_unit_box.get()}) _ctrls.erase(*box);
  // The slots are null when the DSP had no bus. Otherwise the controls still exist here, because
  // _group is destroyed after this body has run.
  for (int slot = 0; slot < 2; ++slot) {
    if (_hidden_knob[slot] != nullptr) _ctrls.erase(*_hidden_knob[slot]);
    if (_hidden_box[slot] != nullptr) _ctrls.erase(*_hidden_box[slot]);
  }
}

double TesttoneParamEditors::HiddenKnobListener::change_num_val(double val, int priority) {
  // The base class may return another value than it was given, so the text and the result both use
  // what it returns.
  val = MCListenerBase::change_num_val(val, priority);
  rezi::MCParamMgr* slot = use_param_mgr();
  // The box is reached through the slot's display control. Without a slot, a text box or a
  // parameter, the value still passes through and only the text is left out.
  auto* box = slot != nullptr ? dynamic_cast<direzi::TextBox*>(slot->use_disp_ctrl()) : nullptr;
  if (box != nullptr && use_param() != nullptr) {
    char txt[128];
    use_param()->print_val(txt, sizeof(txt), use_param()->denormalize_val(float(val)));
    box->set_text(txt);
  }
  return val;
}
