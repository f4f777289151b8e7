// The DSP object's keyboard-morph manager and bank converter: created with the object, linked
// by init, unlinked by restore. Until the effect has its keyboard-morph manager, the keyboard
// morph does nothing.
#include "grindace/GrindaceDsp.h"

#include "grindace/GrindaceBankConverter.h"
#include "rezi/TessAlgoMgr.h"

void GrindaceDsp::allocate_objects() { _converter = new GrindaceBankConverter; }

void GrindaceDsp::deallocate_objects() {
  _tess_mgr = nullptr;
  delete _converter;
  _converter = nullptr;
}

int GrindaceDsp::init_morph_mgr() { return 0; }

void GrindaceDsp::restore_morph_mgr() {}

rezi::TessAlgoMgrMultiInterface* GrindaceDsp::use_morph_algo_mgr() const { return nullptr; }

rezi::BankConverterInterface* GrindaceDsp::do_get_converter() const { return _converter; }
