// The framework's time-notch listeners, built once here: LFO periods and ADSR times edited by a
// modulation editor.
#include "rezi/ModParamMgr.h"
#include "rezi/ParamModTimeBase.h"
#include "rezi/TimeNotch.h"

namespace rezi {

template class TimeNotchListenerBase<ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;
template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, TimeNListenerTplNaturalizerDefault>;
template class TimeNotchListenerBase<ModParamCtrlListener, ParamModTimeBase<TimeUnit::UnitType_BEAT>>;
template class TimeNListenerTpl<ModParamMgr, ModParamCtrlListener, ParamModTimeBase<TimeUnit::UnitType_BEAT>>;

}  // namespace rezi
