// The adapter's host-facing calls: parameters, properties and stream formats, and the state.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <vector>

#include "basic/SerializableInterface.h"
#include "basic/fnc.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProgramSlot.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "sys/sys_mac/VarMac.h"
#include "platform/corefoundation/CFURL.h"
#include "rezi/rezi_aucocoa/AUPlugInCmdInterface.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"
#include "rezi/rezi_aucocoa/AUUtil.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

// Answers the host's Audio Unit calls from the DSP object. A host parameter id is turned into a
// DSP index by _param_reorder, and its value crosses either as a normalized 0 to 1 figure or in
// real units, as is_exposed_normalized decides. Stream formats are checked against the DSP's rate
// limits and pin widths before the rate or channel counts are stored. State is saved as one binary
// chunk and restored from up to three dictionary entries, with a snapshot to fall back on.
// Restored parameter values reach the editor and the host through set_program_pi_and_host, which
// queues them when it may not notify directly.
const char AUComImpl::ENTRY_OBJECT_CHUNK[] = "Object Chunk";
// These texts are the keys looked up in a host's saved dictionary, so changing one makes states
// stored under it unreadable. SaveState writes the object chunk alone; RestoreState also accepts
// the two preset entries.
const char AUComImpl::ENTRY_PRESET_PARAMS[] = "Preset Params";
const char AUComImpl::ENTRY_PRESET_CHUNK[] = "Preset Chunk";

namespace {

// Finite values are printed; others are named, never handed to the number formatter.
void log_param_value(const char* fmt, int index, const char* name, float v) {
  // The format's third place receives either a number or a word, so it has to be a type-neutral
  // one such as %3%. The sign of an infinity is not logged.
  if (std::isfinite(v)) {
    ZOLT_LOG_INFO(fmt, index, name, double(v));
  } else {
    ZOLT_LOG_ERROR(fmt, index, name, std::isnan(v) ? "not a number" : "infinite");
  }
}

// A NaN fails both comparisons and comes back unchanged, so callers have to deal with it
// themselves. The limits must be in ascending order.
float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Holds the calling thread's floating-point rounding mode at nearest for one scope and puts the
// caller's mode back on each way out, early returns included. Conversions between numbers and text
// can otherwise differ in their last digit when a host thread arrives with another mode.
class RoundingGuard {
public:
  RoundingGuard() : _mode(std::fegetround()) { std::fesetround(FE_TONEAREST); }
  ~RoundingGuard() { std::fesetround(_mode); }

private:
  int _mode;
};

}  // namespace

// ---- parameters -------------------------------------------------------------------------------

int AUComImpl::get_nbr_visible_param() const {
  if (_dsp_ptr == nullptr) return 0;
  // A non-zero hide_parameters empties the list given to the host. The calls that take an id check
  // it against the full parameter count instead, so a hidden parameter still answers to its id.
  return _dsp_ptr->get_property("hide_parameters") == 0.0 ? _dsp_ptr->get_nbr_param() : 0;
}

OSStatus AUComImpl::GetParameterList(AudioUnitScope scope, AudioUnitParameterID* list, UInt32& count) {
  ZOLT_LOG_INFO("AUComImpl::GetParameterList...");
  OSStatus r = -1;
  if (scope == kAudioUnitScope_Global) {
    const int n = get_nbr_visible_param();
    count = UInt32(n);
    // A host may pass a null list to learn the count first and then call again with room for it.
    // The ids are simply 0 to n-1; the reordering happens when an id comes back.
    if (list != nullptr) {
      for (int i = 0; i < n; ++i) list[i] = AudioUnitParameterID(i);
    }
    ZOLT_LOG_INFO("AUComImpl::GetParameterList nbr_param_id = %1%", n);
    r = 0;
  }
  ZOLT_LOG_INFO("AUComImpl::GetParameterList OK.");
  return r;
}

OSStatus AUComImpl::GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterInfo& info) {
  if (scope != kAudioUnitScope_Global) return -1;
  if (_dsp_ptr == nullptr || id >= AudioUnitParameterID(_dsp_ptr->get_nbr_param())) {
    return kAudioUnitErr_InvalidParameter;
  }
  // The id is a position in the host's order, while the DSP is indexed in its own. Using the id
  // directly would describe the wrong parameter whenever the two orders differ.
  const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(_param_reorder.map_wrap_2_nat(int(id)));
  char txt[1024] = "";
  p.get_name(txt, sizeof(txt) - 1);
  txt[sizeof(txt) - 1] = '\0';
  basic::strncpy_0(info.name, txt, sizeof(info.name));
  info.cfNameString = make_cf_string_mac_roman(txt);
  // Range type 0 carries its own unit text and type 1 is shown as an indexed choice. For another
  // type the unit stays as the caller set it.
  switch (p.get_range_type()) {
    case 0: {
      info.unit = kAudioUnitParameterUnit_CustomUnit;
      char unit[1024] = "";
      p.get_unit(unit, sizeof(unit) - 1);
      unit[sizeof(unit) - 1] = '\0';
      info.unitName = make_cf_string_mac_roman(unit);
      break;
    }
    case 1:
      info.unit = kAudioUnitParameterUnit_Indexed;
      break;
    default:
      break;
  }
  // This choice of scale has to match the one in GetParameter, SetParameter and the two text
  // conversions, or the host would send values on a scale other than the one announced here.
  if (is_exposed_normalized(p)) {
    info.minValue = 0;
    info.maxValue = 1;
    info.defaultValue = p.get_val_norm();
  } else {
    info.minValue = float(p.denormalize_val(0));
    info.maxValue = float(p.denormalize_val(1));
    info.defaultValue = float(p.get_val());
  }
  info.flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_HasCFNameString |
               kAudioUnitParameterFlag_IsHighResolution | kAudioUnitParameterFlag_ValuesHaveStrings;
  // The parameter named exactly "Tempo" is announced as read-only. The comparison is on the DSP's
  // name text, so renaming that parameter would make it writable.
  if (std::strcmp(txt, "Tempo") != 0) info.flags |= kAudioUnitParameterFlag_IsWritable;
  return 0;
}

OSStatus AUComImpl::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                 Float32& value) {
  if (scope != kAudioUnitScope_Global || element != 0) return -1;
  // An unknown id reads as 0 and reports success here, whereas GetParameterInfo and SetParameter
  // refuse it.
  if (_dsp_ptr == nullptr || id >= AudioUnitParameterID(_dsp_ptr->get_nbr_param())) {
    value = 0;
    return 0;
  }
  const int i = _param_reorder.map_wrap_2_nat(int(id));
  // While _sending_begin_flag is up, a host that reads the parameter back gets the recorded
  // last_value instead of the DSP's present one. The size check covers an array that does not
  // reach this index.
  if (_sending_begin_flag && std::size_t(i) < _param_info_arr.size()) {
    value = _param_info_arr[std::size_t(i)].last_value;
    return 0;
  }
  const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(i);
  value = is_exposed_normalized(p) ? p.get_val_norm() : float(p.get_val());
  return 0;
}

OSStatus AUComImpl::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32 value,
                                 UInt32) {
  if (scope != kAudioUnitScope_Global || element != 0) return -1;
  if (_dsp_ptr == nullptr || id >= AudioUnitParameterID(_dsp_ptr->get_nbr_param())) {
    return kAudioUnitErr_InvalidParameter;
  }
  // A NaN would pass through clamp unchanged, so it has to be refused before either branch.
  if (std::isnan(value)) return kAudioUnitErr_InvalidParameter;  // infinities are clamped below
  const int i = _param_reorder.map_wrap_2_nat(int(id));
  const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(i);
  float norm = 0;
  if (is_exposed_normalized(p)) {
    norm = clamp(value, 0, 1);
  } else {
    // A parameter may run downwards. If denormalize_val gives 10 at 0 and -10 at 1, the limits are
    // sorted to -10 and 10 first; clamping with them the wrong way round would turn a value of 3
    // into 10.
    const float lo = float(p.denormalize_val(0));
    const float hi = float(p.denormalize_val(1));
    const float v = clamp(value, std::min(lo, hi), std::max(lo, hi));
    norm = p.normalize_val(v);
    // A value that has no usable normalized form is dropped while the call still reports success,
    // and the parameter keeps its value.
    if (!NormalizedParamInterface::sanitize_norm(norm)) return 0;
  }
  set_param_pi(i, norm, 99);
  return 0;
}

// The host receives a string in each case: an empty one for an unknown id or an unusable value,
// and the text of the parameter's own value when it passes no value.
void AUComImpl::string_from_value(AudioUnitParameterStringFromValue& rec) {
  char txt[256] = "";
  const long id = long(rec.inParamID);
  if (_dsp_ptr != nullptr && id < _dsp_ptr->get_nbr_param()) {
    const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(_param_reorder.map_wrap_2_nat(int(id)));
    if (rec.inValue != nullptr) {
      const float v = *rec.inValue;
      // A NaN skips normalize_val and is left to sanitize_norm. Infinities are first brought to
      // 3.4e38 in size, just inside the float range, so normalize_val gets a finite number. The
      // text is then printed from the value converted back, so it shows what the parameter would
      // take.
      float norm = is_exposed_normalized(p) ? v : (std::isnan(v) ? v : p.normalize_val(clamp(v, -3.4e38f, 3.4e38f)));
      if (NormalizedParamInterface::sanitize_norm(norm)) p.print_val(txt, sizeof(txt) - 1, p.denormalize_val(norm));
    } else {
      p.print_val(txt, sizeof(txt) - 1);
    }
    txt[sizeof(txt) - 1] = '\0';
  }
  rec.outString = make_cf_string_mac_roman(txt);
}

// The result is written only when the text scans to a usable number; otherwise outValue keeps what
// the caller put there.
void AUComImpl::value_from_string(AudioUnitParameterValueFromString& rec) {
  const long id = long(rec.inParamID);
  if (_dsp_ptr == nullptr || id >= _dsp_ptr->get_nbr_param() || rec.inString == nullptr) return;
  char txt[256];
  // The conversion fails when the UTF-8 text and its terminator do not fit in the 256 bytes, so a
  // long string is refused and not cut short.
  if (!CFStringGetCString(rec.inString, txt, sizeof(txt), kCFStringEncodingUTF8)) return;
  const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(_param_reorder.map_wrap_2_nat(int(id)));
  bool ok = false;
  if (is_exposed_normalized(p)) {
    ZOLT_LOG_INFO("\tcorrect && continuous type");
    // scan_val reads the text in real units, so a parameter exposed as 0 to 1 needs the extra
    // normalize_val step before the result matches the host's scale.
    const double real = p.scan_val(txt, ok);
    if (ok && std::isfinite(real)) {
      float norm = p.normalize_val(real);
      if (NormalizedParamInterface::sanitize_norm(norm)) {
        rec.outValue = norm;
        ZOLT_LOG_INFO("\tsuccess : val = %1%", double(norm));
      }
    }
  } else {
    ZOLT_LOG_INFO("\tincorrect || discreet type");
    const double real = p.scan_val(txt, ok);
    // The scan gives a double. A figure such as 1e39 is finite there but lies outside the float
    // range, so it is turned away before the cast.
    if (ok && std::isfinite(real) && std::fabs(real) < 3.4e38) {
      rec.outValue = float(real);
      ZOLT_LOG_INFO("\tsuccess : val = %1%", real);
    }
  }
}

// ---- properties and formats -------------------------------------------------------------------

OSStatus AUComImpl::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32& size,
                                    Boolean& writable) {
  // The host allocates this many bytes and GetProperty casts that memory to the same types, so the
  // two switches must be changed together.
  switch (id) {
    case kAudioUnitProperty_CocoaUI:
      size = sizeof(AudioUnitCocoaViewInfo);
      writable = true;
      return 0;
    case kAudioUnitProperty_ParameterStringFromValue:
      size = sizeof(AudioUnitParameterStringFromValue);
      return 0;
    case kAudioUnitProperty_ParameterValueFromString:
      size = sizeof(AudioUnitParameterValueFromString);
      return 0;
    case kMusicDeviceProperty_InstrumentCount:
      size = sizeof(UInt32);
      return 0;
    default:
      ZOLT_LOG_WARNING("\t***invalid property = %1%", int64_t(id));
      return kAudioUnitErr_InvalidProperty;
  }
}

OSStatus AUComImpl::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement, void* data) {
  LocalAutoreleasePool pool;
  RoundingGuard rounding;
  // Both locals above are set up before this test, so they cover each return, including the
  // conversions between text and values below.
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  switch (id) {
    case kAudioUnitProperty_CocoaUI: {
      ZOLT_LOG_INFO("AUComImpl::GetProperty...");
      ZOLT_LOG_INFO("\tkAudioUnitProperty_GetUIComponentList");
      // This unit's own bundle, found from its code when it started (the other edition of the
      // product, loaded beside it, carries the same identifier).
      const std::string path = sys::VarMac::use_instance().get_plugin_path();
      // An empty path gives no URL, and the property is then reported as invalid. The final true
      // marks the path as a directory, which is what a bundle is.
      CFURLRef url = path.empty() ? nullptr
                                  : CFURLCreateFromFileSystemRepresentation(
                                        nullptr, reinterpret_cast<const UInt8*>(path.c_str()), CFIndex(path.size()), true);
      Class factory = au_view_factory_class();
      if (url == nullptr || factory == nullptr) {
        // The URL may exist while the factory class does not; it is released here because the host
        // will not receive it.
        if (url != nullptr) CFRelease(url);
        return kAudioUnitErr_InvalidProperty;
      }
      AudioUnitCocoaViewInfo* info = static_cast<AudioUnitCocoaViewInfo*>(data);
      // The URL and the class name string are both created here and handed over unreleased, so the
      // receiver of the record owns them. The record has one class slot, matching the size given
      // by GetPropertyInfo.
      info->mCocoaAUViewBundleLocation = url;
      info->mCocoaAUViewClass[0] = CFStringCreateWithCString(nullptr, class_getName(factory), kCFStringEncodingUTF8);
      return 0;
    }
    case kAudioUnitProperty_ParameterStringFromValue:
      string_from_value(*static_cast<AudioUnitParameterStringFromValue*>(data));
      return 0;
    case kAudioUnitProperty_ParameterValueFromString:
      ZOLT_LOG_INFO("AUComImpl::GetProperty...");
      ZOLT_LOG_INFO("\tkAudioUnitProperty_ParameterValueFromString");
      value_from_string(*static_cast<AudioUnitParameterValueFromString*>(data));
      return 0;
    case kMusicDeviceProperty_InstrumentCount:
      ZOLT_LOG_INFO("AUComImpl::GetProperty...");
      ZOLT_LOG_INFO("\tkMusicDeviceProperty_InstrumentCount");
      *static_cast<UInt32*>(data) = 1;
      return 0;
    default:
      ZOLT_LOG_WARNING("\t***invalid property = %1%", int64_t(id));
      return kAudioUnitErr_InvalidProperty;
  }
}

OSStatus AUComImpl::ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement, const CAStreamBasicDescription&,
                                       const CAStreamBasicDescription& next) {
  ZOLT_LOG_INFO("AUComImpl::ChangeStreamFormat...");
  const double rate = next.mSampleRate;
  // This comes before the rate is cast to an integer for the log, which is undefined for a NaN or
  // an infinity. A NaN would also get past the range test below, since both of its comparisons
  // would be false.
  if (!std::isfinite(rate)) return kAudioUnitErr_FormatNotSupported;
  ZOLT_LOG_INFO("sample_rate = %1%", int64_t(rate));
  if (_dsp_ptr == nullptr) return kAudioUnitErr_FormatNotSupported;
  if (rate < _dsp_ptr->get_min_sample_freq() || rate > _dsp_ptr->get_max_sample_freq()) {
    return kAudioUnitErr_FormatNotSupported;
  }
  const int c = int(next.mChannelsPerFrame);
  const bool has_in = _dsp_ptr->get_nbr_in_pin() > 0;
  const bool in_stereo = has_in && _dsp_ptr->get_input_pin_prop(0).get_nbr_chn() == 2;
  const bool out_stereo = _dsp_ptr->get_nbr_out_pin() > 0 && _dsp_ptr->get_output_pin_prop(0).get_nbr_chn() == 2;
  const bool can_mono = _dsp_ptr->get_property("can_mono") != 0.0;
  bool accepted = true;
  // The count is judged for the scope being changed. With a stereo input pin, one channel is taken
  // only if can_mono is set and two are taken either way. A stereo output pin takes one or two,
  // another output only one. Other scopes keep accepted as true and change just the rate.
  if (scope == kAudioUnitScope_Input) {
    if (!has_in) {
      accepted = (c == 0);
    } else if (can_mono) {
      accepted = in_stereo ? (c == 1 || c == 2) : (c == 1);
    } else {
      accepted = in_stereo ? (c == 2) : true;
    }
  } else if (scope == kAudioUnitScope_Output) {
    accepted = out_stereo ? (c == 1 || c == 2) : (c == 1);
  }
  OSStatus r = 0;
  if (accepted) {
    // The rate changes only with a format that is taken as a whole.
    _dsp_ptr->set_sample_freq(float(rate));
    if (scope == kAudioUnitScope_Input) {
      // Both counts are stored by one call, so the scope that is not changing hands its present
      // count back.
      set_channel_counts(c, _nbr_output_chan);
      ZOLT_LOG_INFO("\t_nbr_input_chan = %1%", c);
    } else if (scope == kAudioUnitScope_Output) {
      set_channel_counts(_nbr_input_chan, c);
      ZOLT_LOG_INFO("\t_nbr_output_chan = %1%", c);
    }
  } else {
    ZOLT_LOG_WARNING("AUComImpl::ChangeStreamFormat host tried to unsupported format :");
    if (scope == kAudioUnitScope_Input) {
      ZOLT_LOG_WARNING("\t input nbr_channel = %1%", c);
    } else {
      ZOLT_LOG_WARNING("\t output nbr_channel = %1%", c);
    }
    r = kAudioUnitErr_FormatNotSupported;
  }
  ZOLT_LOG_INFO("AUComImpl::ChangeStreamFormat OK.");
  return r;
}

// The table is a member because the host reads it through the returned pointer after this call
// ends; the next call overwrites it. A stereo product with can_mono set gives 2->2, 1->2 and 1->1,
// so the result is 3. Without can_mono it gives 2->2 alone, so the result is 1.
UInt32 AUComImpl::SupportedNumChannels(const AUChannelInfo** info) {
  ZOLT_LOG_INFO("AUComImpl::SupportedNumChannels...");
  int n = 0;
  if (_dsp_ptr != nullptr) {
    const bool has_in = _dsp_ptr->get_nbr_in_pin() > 0;
    const bool in_stereo = has_in && _dsp_ptr->get_input_pin_prop(0).get_nbr_chn() == 2;
    const bool out_stereo = _dsp_ptr->get_nbr_out_pin() > 0 && _dsp_ptr->get_output_pin_prop(0).get_nbr_chn() == 2;
    auto add = [&](int in, int out, const char* msg) {
      _chan_info_arr[n].inChannels = SInt16(in);
      _chan_info_arr[n].outChannels = SInt16(out);
      ++n;
      ZOLT_LOG_INFO(msg);
    };
    // Plug-in type 1 is listed with zero inputs even if its DSP has an input pin.
    if (PluginInfo::use_instance().plugin_type() == 1 || !has_in) {
      add(0, 1, "\tsynth mono");
      if (out_stereo) add(0, 2, "\tsynth stereo");
    } else {
      if (in_stereo && out_stereo) add(2, 2, "\tstereo->stereo");
      const double can_mono = _dsp_ptr->get_property("can_mono");
      // A product whose input pin is not stereo gets the mono entries whatever can_mono says, as
      // it would otherwise list nothing.
      if (can_mono != 0.0 || !in_stereo) {
        if (out_stereo) add(1, 2, "\tmono->stereo");
        add(1, 1, "\tmono->mono");
      }
    }
  }
  if (info != nullptr) *info = _chan_info_arr;
  ZOLT_LOG_INFO("\tnbr_chan_conf = %1%", n);
  ZOLT_LOG_INFO("AUComImpl::SupportedNumChannels OK.");
  return UInt32(n);
}

// ---- state ------------------------------------------------------------------------------------

void AUComImpl::build_slot_from_dsp(ProgramSlot& slot) {
  // The name is set on both sides of do_get_program, so the slot ends with the DSP's present name
  // whatever that call writes into it. Callers must have checked _dsp_ptr.
  slot.set_name(_dsp_ptr->get_program_name());
  _dsp_ptr->do_get_program(slot);
  slot.set_name(_dsp_ptr->get_program_name());
}

OSStatus AUComImpl::SaveState(CFPropertyListRef* data) {
  ZOLT_LOG_INFO("AUComImpl::SaveState entry...");
  if (_dsp_ptr == nullptr || data == nullptr || *data == nullptr) return 0;
  ProgramSlot slot;
  build_slot_from_dsp(slot);
  std::vector<uint8_t> bytes;
  int ret = 0;
  // A product with a serializer stores that object's format and the others store the program
  // slot's. RestoreState makes the same choice by the same test, so the two must stay in step.
  if (basic::SerializableInterface* ser = _dsp_ptr->get_serializer()) {
    // write_to_memory is given no length, so the buffer has to be sized from get_object_size
    // beforehand.
    bytes.resize(std::size_t(ser->get_object_size()));
    ret = ser->write_to_memory(bytes.data());
  } else {
    bytes.resize(std::size_t(slot.get_object_size()));
    ret = slot.write_to_memory(bytes.data());
  }
  // A state that could not be written is not stored at all: a chunk of zeros would restore as
  // damage or, worse, as a state.
  if (ret != 0) {
    ZOLT_LOG_ERROR("AUComImpl::SaveState: the plug-in state could not be written (code %1%)", ret);
    return kAudioUnitErr_CannotDoInCurrentContext;
  }
  CFDataRef cf_data = CFDataCreate(nullptr, bytes.data(), CFIndex(bytes.size()));
  // The property list type is read-only, so the cast relies on the caller having put a mutable
  // dictionary in *data.
  CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(static_cast<CFDictionaryRef>(*data)),
                       __CFStringMakeConstantString(ENTRY_OBJECT_CHUNK), cf_data);
  // The dictionary holds its own reference, so only the one from CFDataCreate is given up.
  CFRelease(cf_data);
  ZOLT_LOG_INFO("AUComImpl::SaveState OK.");
  return 0;
}

namespace {

// A missing entry returns null and leaves bad_flag alone, since each entry is optional; an entry
// of another type raises it. The flag is not cleared here, so one variable gathers the result of
// several lookups. The returned data belongs to the dictionary and must not be released.
CFDataRef find_data(CFDictionaryRef dict, const char* key, bool& bad_flag) {
  CFTypeRef v = CFDictionaryGetValue(dict, __CFStringMakeConstantString(key));
  if (v == nullptr) return nullptr;
  if (CFGetTypeID(v) != CFDataGetTypeID()) {
    ZOLT_LOG_ERROR("AUComImpl::RestoreState %1% is not data", key);
    bad_flag = true;
    return nullptr;
  }
  return static_cast<CFDataRef>(v);
}

// Assembles the number from the highest byte down, whatever the machine's own byte order. The
// bytes 3F 80 00 00 give 0x3F800000, which RestoreState reads as the float 1.0.
uint32_t be32(const UInt8* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

}  // namespace

// Entries are applied in a fixed order: preset parameters, preset chunk, object chunk. A later one
// therefore overrides an earlier one. A dictionary with none of them changes nothing and counts as
// success.
bool AUComImpl::RestoreState(CFPropertyListRef data) {
  ZOLT_LOG_INFO("AUComImpl::RestoreState entry...");
  if (_dsp_ptr == nullptr || data == nullptr || CFGetTypeID(data) != CFDictionaryGetTypeID()) return false;
  CFDictionaryRef dict = static_cast<CFDictionaryRef>(data);
  bool bad_flag = false;

  // What the instance goes back to when an entry cannot be used.
  ProgramSlot before;
  build_slot_from_dsp(before);
  std::vector<uint8_t> before_image;
  // The snapshot has to be complete before the first entry is applied. With a serializer it takes
  // two parts, the program slot and the serializer's own image, because the object chunk is read
  // straight into the serializer.
  basic::SerializableInterface* ser = _dsp_ptr->get_serializer();
  if (ser != nullptr) {
    before_image.resize(std::size_t(ser->get_object_size()));
    ser->write_to_memory(before_image.data());
  }
  bool changed_flag = false;

  if (CFDataRef d = find_data(dict, ENTRY_PRESET_PARAMS, bad_flag)) {
    ZOLT_LOG_INFO("AUComImpl::RestoreState found %1%...", ENTRY_PRESET_PARAMS);
    ProgramSlot slot;
    // Starting from the present program lets parameters that the data skips or does not reach keep
    // their values.
    build_slot_from_dsp(slot);
    const int n = slot.get_nbr_param();
    // Only whole floats count: 10 bytes hold two, and the last 2 bytes are ignored.
    const long nbr_floats = CFDataGetLength(d) / 4;
    ZOLT_LOG_INFO("AUComImpl::RestoreState contains %1% params", int64_t(nbr_floats));
    const UInt8* p = CFDataGetBytePtr(d);
    for (int k = 0; k < n && k < nbr_floats; ++k) {
      // The floats are stored in the host's order. If position 0 maps to DSP index 3, the first
      // four bytes set parameter 3.
      const int i = _param_reorder.map_wrap_2_nat(k);
      if (i < 0 || i >= n) continue;
      const uint32_t bits = be32(p + 4 * k);
      float v;
      std::memcpy(&v, &bits, 4);
      char name[256] = "";
      _dsp_ptr->get_param_ref(i).get_name(name, sizeof(name) - 1);
      if (std::isnan(v)) {
        log_param_value("AUComImpl::RestoreState param %1% name '%2%' is %3%", i, name, v);
        continue;  // the parameter keeps its value
      }
      // For range type 0 a stray value is logged and pulled to the nearer end, so 1.2 becomes 1
      // and minus infinity becomes 0. For other types a finite value goes on as it is and an
      // infinity is skipped.
      if (_dsp_ptr->get_param_ref(i).get_range_type() == 0 && (v < 0 || v > 1)) {
        if (std::isfinite(v)) {
          ZOLT_LOG_ERROR("AUComImpl::RestoreState param %1% name '%2%' is %3%", i, name, double(v));
        } else {
          log_param_value("AUComImpl::RestoreState param %1% name '%2%' is %3%", i, name, v);
        }
        v = clamp(v, 0, 1);
      } else if (!std::isfinite(v)) {
        log_param_value("AUComImpl::RestoreState param %1% name '%2%' is %3%", i, name, v);
        continue;
      }
      slot.set_param(i, v);
    }
    set_program_pi_and_host(slot, 140, true, true);
    changed_flag = true;
  }

  if (CFDataRef d = find_data(dict, ENTRY_PRESET_CHUNK, bad_flag)) {
    ZOLT_LOG_INFO("AUComImpl::RestoreState found %1%...", ENTRY_PRESET_CHUNK);
    const long len = CFDataGetLength(d);
    // An empty chunk is passed over and does not count as a bad entry.
    if (len > 0) {
      ProgramSlot slot;
      build_slot_from_dsp(slot);
      // The size has to be set before use_extra_byte_buf is called, so that the buffer can hold
      // the len bytes copied into it.
      slot.set_extra_byte_size(len);
      std::memcpy(slot.use_extra_byte_buf(), CFDataGetBytePtr(d), std::size_t(len));
      _dsp_ptr->set_program_name(slot.get_name());
      _dsp_ptr->do_set_program(slot);
      changed_flag = true;
    }
  }

  if (CFDataRef d = find_data(dict, ENTRY_OBJECT_CHUNK, bad_flag)) {
    ZOLT_LOG_INFO("AUComImpl::RestoreState found %1%...", ENTRY_OBJECT_CHUNK);
    const UInt8* p = CFDataGetBytePtr(d);
    const int64_t len = CFDataGetLength(d);
    ProgramSlot slot;
    build_slot_from_dsp(slot);
    bool ok = false;
    if (ser != nullptr) {
      ZOLT_LOG_INFO("AUComImpl::RestoreState has serializer");
      if (p == nullptr || ser->read_from_memory(p, len) != 0) {
        ZOLT_LOG_ERROR("AUComImpl::RestoreState serializer error");
      } else {
        // The serializer has changed the DSP itself, so the slot filled above is out of date and
        // is read again. Otherwise the call below would put the old program back over the restored
        // state.
        build_slot_from_dsp(slot);
        ok = true;
      }
    } else {
      ZOLT_LOG_INFO("AUComImpl::RestoreState no serializer");
      // Without a serializer only the slot is filled here; the DSP stays as it was until
      // set_program_pi_and_host.
      ok = (p != nullptr && slot.read_from_memory(p, len) == 0);
    }
    if (ok) {
      ZOLT_LOG_INFO("AUComImpl::RestoreState set_program_pi_and_host...");
      // The slot and the DSP may hold different numbers of parameters, so the loop stops at the
      // smaller.
      for (int i = 0; i < slot.get_nbr_param() && i < _dsp_ptr->get_nbr_param(); ++i) {
        char name[256] = "";
        _dsp_ptr->get_param_ref(i).get_name(name, sizeof(name) - 1);
        log_param_value("AUComImpl::RestoreState param %1% name '%2%' is %3%", i, name, slot.get_param(i));
      }
      set_program_pi_and_host(slot, 140, true, true);
    } else {
      bad_flag = true;
    }
  }

  if (bad_flag && changed_flag) {
    // Back to the state before the restore.
    if (ser != nullptr) ser->read_from_memory(before_image.data(), int64_t(before_image.size()));
    set_program_pi_and_host(before, 140, true, true);
  }
  if (bad_flag) {
    ZOLT_LOG_ERROR("AUComImpl::RestoreState failed.");
    return false;
  }
  ZOLT_LOG_INFO("AUComImpl::RestoreState OK.");
  return true;
}

// From inside render or another thread (a program change the DSP handles while rendering) the
// program is no automation: the host hears no parameter of it, only once that the preset
// changed; and nothing is allocated.
void AUComImpl::set_program_pi_and_host(const ProgramSlot& prog, int prio, bool release_after, bool notify_host) {
  if (_dsp_ptr == nullptr) return;
  const double now = sys::get_time_stamp();
  const int n = std::min(prog.get_nbr_param(), _dsp_ptr->get_nbr_param());
  // Being on the main thread is not enough, since a host may render there too; a call from inside
  // render takes the deferred path in either case.
  const bool gui_thread = on_gui_thread() && !_rendering.is_current();
  if (gui_thread) {
    _dsp_ptr->set_program_name(prog.get_name());
  } else {
    // The constructor reserved room in this string, so assigning a name that fits does not
    // allocate.
    _off_main_name.assign(prog.get_name());
    _dsp_ptr->set_program_name(_off_main_name);
  }
  // The DSP takes the whole program at once. The loop below only passes the values on, so a
  // parameter skipped there has still been handed to the DSP.
  _dsp_ptr->do_set_program(prog);
  const bool host_flag = notify_host && host_notification_on();
  for (int i = 0; i < n && i < _prio_list.get_nbr_param(); ++i) {
    float v = prog.get_param(i);
    if (!NormalizedParamInterface::sanitize_norm(v)) continue;
    // A parameter held at a priority that refuses this one is not announced. The release further
    // down sits inside this branch, so only a claim granted here is given back.
    if (_prio_list.get(i, now, prio)) {
      if (gui_thread) {
        if (_gui_ptr != nullptr) _gui_ptr->set_param(i, v, prio);
        if (host_flag) notify_change(i, v);
      } else {
        // The change waits in the queue until fx_idle_proc drains it. With host_flag down it
        // updates the editor without reaching the host as automation.
        DeferredChange ch;
        ch.index = i;
        ch.norm = v;
        ch.prio = prio;
        ch.gui_flag = true;
        ch.host_flag = false;
        _deferred_fifo.push(ch);
      }
      if (release_after) _prio_list.release(i, prio);
    }
  }
  if (gui_thread) {
    // Set again because do_set_program may have altered the name.
    _dsp_ptr->set_program_name(prog.get_name());
    au_preset_changed(prog.get_name());
  } else {
    _dsp_ptr->set_program_name(_off_main_name);
    // Release order makes the name and the queued changes visible to a thread that sees this flag
    // through an acquire read.
    _preset_changed_flag.store(true, std::memory_order_release);
  }
}

void AUComImpl::au_preset_changed(const std::string&) {
  // Two property ids stand for the chosen preset, an older and a newer one, and a host may listen
  // to either.
  _plugin_cmd_ptr->property_changed(kAudioUnitProperty_CurrentPreset, kAudioUnitScope_Global, 0);
  _plugin_cmd_ptr->property_changed(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0);
}

}  // namespace rezi
