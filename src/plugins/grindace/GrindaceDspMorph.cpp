// The DSP object's keyboard-morph manager and bank converter: created with the object, linked
// by init, unlinked by restore.
#include "grindace/GrindaceDsp.h"

#include "grindace/GrindaceBankConverter.h"
#include "grindace/TessMidiMgr.h"
#include "rezi/TessAlgoMgr.h"

void GrindaceDsp::allocate_objects() {
  _converter = new GrindaceBankConverter;
  try {
    _tess_mgr = new TessMidiMgr;
    _tess_mgr->set_tick_flag(&_tess_ticks);
  } catch (...) {
    delete _converter;
    _converter = nullptr;
    throw;
  }
}

void GrindaceDsp::deallocate_objects() {
  delete _tess_mgr;
  _tess_mgr = nullptr;
  _tess_ticks = false;
  delete _converter;
  _converter = nullptr;
}

// The hidden keyboard-morph parameters come first (indices 0 to 4), their offset at -1: the
// keyboard stays off until an offset is chosen or restored.
int GrindaceDsp::init_morph_mgr() {
  init_tess(*_tess_mgr, -1, true);
  rezi::PMorpherCmdInterface* morpher = use_preset_morpher_cmd();
  rezi::TessLedMgrDspInterface* leds = use_led_mgr_dsp();
  if (morpher == nullptr || leds == nullptr) return -1;
  _tess_mgr->init(*this, *morpher, _bank, *leds);
  _tess_mgr->do_set_mode(TessMidiMgr::Mode_MORPH);
  _tess_mgr->do_set_activity(true);
  _tess_mgr->do_set_base_key(0);
  _tess_mgr->do_set_kbd_loop(true);
  return 0;
}

void GrindaceDsp::restore_morph_mgr() {
  if (_tess_mgr != nullptr) _tess_mgr->restore();
}

rezi::TessAlgoMgrMultiInterface* GrindaceDsp::use_morph_algo_mgr() const { return _tess_mgr; }

rezi::BankConverterInterface* GrindaceDsp::do_get_converter() const { return _converter; }
