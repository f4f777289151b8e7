#!/usr/bin/env bash
# Instructions per frame through the headless host, measured with callgrind, for each product's
# heaviest factory program and the Debian DPF peers, with the times real time per core:
#
#   bench/callgrind/instructions_per_frame.sh [build tree, default build-rel] [case filter]
#
# Each case renders noise (or notes, for the instrument and the MIDI-driven comb) at 44.1 kHz in
# blocks of BLOCK frames (default 512) twice, SHORT and SHORT + LONG frames (defaults 4410 and
# 44100); the difference of the two instruction counts over LONG is the cost of a frame with the
# set-up, the loading and the closing taken out. The floor, the host's own cost of a frame (its
# input, its buffers, the WAV file), is the same figure for a null plug-in, one of each format
# compiled here on the platform stand-ins' interfaces (a VST 2 plug-in and an Audio Unit effect
# that copy their input), and is subtracted: the Audio Unit's from the cases measured as Audio
# Units (bundles ending in .component), whose road through the host (the component call, the
# input's render callback) costs the host more than the VST 2 one. Times real time: TIMED frames (default 20 s
# at 44.1 kHz) over the difference of the best of three timed renders of SHORT and SHORT + TIMED
# frames, pinned to CORE (default 3) with taskset; the timed renders write no WAV file (the disk's
# time is the host's, and writing a stereo file costs more than many plug-ins' processing), and the
# null plug-in's figure is the host's own ceiling; on a loaded machine the instruction counts hold
# better than the times; TIMED=0 leaves the times out.
# Synquell plays factory program SYNQUELL_PROGRAM (default 9, Nylon Pluck, the heaviest) with 16
# notes at the program's polyphony and with 32 notes at a polyphony of 32 (the program's state
# saved, its polyphony set to 32 and restored).
# Clawmere plays factory program CLAWMERE_PROGRAM (default 3, Four Band Fuzz).
# Gaspwell plays factory program GASPWELL_PROGRAM (default 5, Poly Harp) with 10 notes.
# Fourbrine plays factory program FOURBRINE_PROGRAM (default 1, Band Pass Quartet).
# Driftling plays factory program DRIFTLING_PROGRAM (default 0, its default state; 0 to 7): the
# program is picked in the editor's program buttons and its state saved, each render restoring it.
# Grindace plays Init and Four Band Odd, and each factory program listed in GRINDACE_PROGRAMS
# (numbers 0 to 11 apart by spaces, e.g. "3 7" for Three Band Tube and Feedback Ring).
# Sanguel and Tapfellows play their default state, or factory program SANGUEL_PROGRAM or
# TAPFELLOWS_PROGRAM (0 to 7) where one is set.
#
# Per call: with CALL_BLOCK set (e.g. 8), each case also renders SHORT and SHORT + LONG frames in
# blocks of CALL_BLOCK. What a call costs beyond its frames (the set-up a call and each sub-block
# repeat), "instr/call": the LONG frames' count in blocks of CALL_BLOCK less their count in blocks
# of BLOCK, over the difference in the number of their process calls; as with the frame's figure,
# the start (the first SHORT frames: the opening, a glide from a parameter's first value, the
# voices' start fades, which cost more in short blocks) is left out. "from start" is the same
# difference over the whole SHORT + LONG frames, start included (a figure that falls as LONG
# grows). The null plug-in's figures of the case's format are again subtracted:
#
#   CALL_BLOCK=8 LONG=22050 TIMED=0 bench/callgrind/instructions_per_frame.sh build-rel Fourbrine
# Needs valgrind (scripts/deps.txt) and an unsanitized tree with zolt_host and the bundles built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-rel}" && pwd)
filter=${2:-}
host=$build/tools/zolt_host/zolt_host
block=${BLOCK:-512}
short=${SHORT:-4410}
long=${LONG:-44100}
timed=${TIMED:-882000}
call_block=${CALL_BLOCK:-}
core=${CORE:-3}
vst=/usr/lib/vst
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work

# The null plug-in: the effect record of the VST 2 stand-in's layout, its input copied out.
cat >"$work/null.cpp" <<'CPP'
#include <cstring>
#include "platform/vst2/Vst2Types.h"
namespace {
AEffect effect;
VstIntPtr dispatch(AEffect*, VstInt32 op, VstInt32, VstIntPtr, void*, float) { return op == 1 ? 0 : 0; }
void copy(AEffect*, float** in, float** out, VstInt32 n) {
  for (int c = 0; c < 2; ++c) std::memcpy(out[c], in[c], sizeof(float) * std::size_t(n));
}
void set_param(AEffect*, VstInt32, float) {}
float get_param(AEffect*, VstInt32) { return 0; }
}  // namespace
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  effect.magic = kEffectMagic;
  effect.dispatcher = dispatch;
  effect.setParameter = set_param;
  effect.getParameter = get_param;
  effect.numInputs = 2;
  effect.numOutputs = 2;
  effect.flags = effFlagsCanReplacing;
  effect.processReplacing = copy;
  return &effect;
}
CPP
c++ -std=c++20 -O2 -shared -fPIC -I"$root/src" -o "$work/Null.so" "$work/null.cpp"

# The null Audio Unit: a music effect on the component entry of the Audio Unit stand-in's layout
# (its types and argument words, none of its classes), that pulls its input from the host's
# render callback into buffers of its own and copies it into the host's list. It takes the
# properties the host sets before rendering and lists no parameters.
mkdir -p "$work/Null.component/Contents/MacOS"
cat >"$work/Null.component/Contents/Info.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleExecutable</key>
	<string>Null</string>
	<key>CFBundlePackageType</key>
	<string>BNDL</string>
	<key>AudioComponents</key>
	<array>
		<dict>
			<key>factoryFunction</key>
			<string>NullEntry</string>
			<key>manufacturer</key>
			<string>Null</string>
			<key>subtype</key>
			<string>Null</string>
			<key>type</key>
			<string>aumf</string>
		</dict>
	</array>
</dict>
</plist>
PLIST
cat >"$work/null_au.cpp" <<'CPP'
#include <cstring>
#include <vector>
#include "platform/coreaudio/AudioUnit.h"
namespace {
using platform::coreaudio::cp_arg;
AURenderCallbackStruct input{};
UInt32 max_frames = 1156;
UInt32 channels[2] = {2, 2};  // input, output
std::vector<float> storage;
struct {
  UInt32 n;
  AudioBuffer b[2];
} in_list;
OSStatus set_property(ComponentParameters* p) {
  const UInt32 id = cp_arg<UInt32>(p, 0);
  const UInt32 scope = cp_arg<UInt32>(p, 1);
  const void* data = cp_arg<const void*>(p, 3);
  if (data == nullptr) return -50;
  if (id == kAudioUnitProperty_MaximumFramesPerSlice) {
    std::memcpy(&max_frames, data, sizeof(max_frames));
  } else if (id == kAudioUnitProperty_StreamFormat) {
    AudioStreamBasicDescription f;
    std::memcpy(&f, data, sizeof(f));
    if (f.mChannelsPerFrame < 1 || f.mChannelsPerFrame > 2) return kAudioUnitErr_FormatNotSupported;
    channels[scope == kAudioUnitScope_Input ? 0 : 1] = f.mChannelsPerFrame;
  } else if (id == kAudioUnitProperty_SetRenderCallback) {
    std::memcpy(&input, data, sizeof(input));
  } else if (id != kAudioUnitProperty_HostCallbacks) {
    return kAudioUnitErr_InvalidProperty;
  }
  return 0;
}
OSStatus render(ComponentParameters* p) {
  AudioUnitRenderActionFlags* flags = cp_arg<AudioUnitRenderActionFlags*>(p, 0);
  const AudioTimeStamp* ts = cp_arg<const AudioTimeStamp*>(p, 1);
  const UInt32 frames = cp_arg<UInt32>(p, 3);
  AudioBufferList* out = cp_arg<AudioBufferList*>(p, 4);
  if (flags == nullptr || ts == nullptr || out == nullptr) return -50;
  if (frames > max_frames) return kAudioUnitErr_TooManyFramesToProcess;
  if (input.inputProc == nullptr) return kAudioUnitErr_NoConnection;
  const UInt32 n = channels[0], bytes = frames * UInt32(sizeof(float));
  if (out->mNumberBuffers != channels[1]) return -50;
  in_list.n = n;
  for (UInt32 c = 0; c < n; ++c) in_list.b[c] = AudioBuffer{1, bytes, storage.data() + c * max_frames};
  AudioUnitRenderActionFlags in_flags = 0;
  const OSStatus r = input.inputProc(input.inputProcRefCon, &in_flags, ts, 0, frames,
                                     reinterpret_cast<AudioBufferList*>(&in_list));
  if (r != 0) return r;
  for (UInt32 c = 0; c < out->mNumberBuffers; ++c) {
    const void* src = in_list.b[c < n ? c : 0].mData;
    if (out->mBuffers[c].mData == nullptr) {
      out->mBuffers[c].mData = const_cast<void*>(src);
    } else {
      if (out->mBuffers[c].mDataByteSize < bytes) return -50;
      std::memcpy(out->mBuffers[c].mData, src, bytes);
    }
    out->mBuffers[c].mNumberChannels = 1;
    out->mBuffers[c].mDataByteSize = bytes;
  }
  return 0;
}
}  // namespace
extern "C" __attribute__((visibility("default"))) ComponentResult NullEntry(ComponentParameters* p, Handle) {
  switch (p->what) {
    case kAudioUnitRenderSelect: return render(p);
    case kAudioUnitSetPropertySelect: return set_property(p);
    case kAudioUnitGetPropertyInfoSelect: {  // the parameter list alone, empty
      if (cp_arg<UInt32>(p, 0) != kAudioUnitProperty_ParameterList) return kAudioUnitErr_InvalidProperty;
      if (UInt32* size = cp_arg<UInt32*>(p, 3)) *size = 0;
      if (Boolean* writable = cp_arg<Boolean*>(p, 4)) *writable = false;
      return 0;
    }
    case kAudioUnitInitializeSelect: storage.assign(2 * std::size_t(max_frames), 0.0f); return 0;
    case kComponentOpenSelect:
    case kComponentCloseSelect:
    case kAudioUnitUninitializeSelect: return 0;
    default: return kAudioUnitErr_InvalidProperty;
  }
}
CPP
c++ -std=c++20 -O2 -shared -fPIC -I"$root/src" -o "$work/Null.component/Contents/MacOS/Null" "$work/null_au.cpp"

notes() {  # <file> <count> [<frame>]: that many notes held from the frame (0), two octaves up from C3
  : >"$1"
  for ((k = 0; k < $2; ++k)); do echo "${3:-0} on 0 $((48 + (k * 7) % 36)) 100" >>"$1"; done
}
# Synquell loads the samples of its bank's other programs in short parts in the host's idle calls
# once it has opened. Its cases render LOAD_FRAMES (default 441000, 10 s) before their notes
# start and before either measured length, so that the loading is over in both renders and only
# the voices are counted (the loading is start-up's cost, not a frame's).
load_frames=${LOAD_FRAMES:-441000}
notes "$work/notes10.txt" 10
notes "$work/notes16.txt" 16 "$load_frames"
notes "$work/notes32.txt" 32 "$load_frames"
notes "$work/kars32.txt" 32  # the peer loads nothing: its notes start at once

built() {  # <.so or bundle>: a plug-in file, or a bundle whose binary is there (configuring makes the folders)
  [[ -f $1 ]] || [[ -n $(ls -A "$1/Contents/MacOS" 2>/dev/null) ]]
}

# Synquell's chosen program at a polyphony of 32: the big-endian count after the first "MISC"
# tag and its size.
synquell=$build/src/plugins/synquell/bundle/Synquell.vst
synquell_program=${SYNQUELL_PROGRAM:-9}
if built "$synquell"; then
  if ! "$host" "$synquell" --program "$synquell_program" --frames 0 --save "$work/synquell.state" >/dev/null 2>&1; then
    echo "Synquell: program $synquell_program could not be saved (SYNQUELL_PROGRAM is 0 to 11)" >&2
    exit 1
  fi
  misc=$(grep -obUa MISC "$work/synquell.state" | head -1 | cut -d: -f1 || true)
  if [[ -z $misc ]]; then
    echo "Synquell: the saved state of program $synquell_program holds no polyphony" >&2
    exit 1
  fi
  printf '\x00\x00\x00\x20' | dd of="$work/synquell.state" bs=1 seek=$((misc + 8)) conv=notrunc status=none
fi

clawmere_program=${CLAWMERE_PROGRAM:-3}
clawmere_name="Clawmere P$clawmere_program"
if [[ $clawmere_program == 3 ]]; then clawmere_name="Clawmere Four Band Fuzz"; fi
gaspwell_program=${GASPWELL_PROGRAM:-5}
gaspwell_name="Gaspwell P$gaspwell_program + 10 notes"
if [[ $gaspwell_program == 5 ]]; then gaspwell_name="Gaspwell Poly Harp + 10 notes"; fi
fourbrine_program=${FOURBRINE_PROGRAM:-1}
fourbrine_name="Fourbrine P$fourbrine_program"
if [[ $fourbrine_program == 1 ]]; then fourbrine_name="Fourbrine Band Pass Quartet"; fi

sanguel_name="Sanguel default"
sanguel_options="--noise 1"
if [[ -n ${SANGUEL_PROGRAM:-} ]]; then
  sanguel_name="Sanguel P$SANGUEL_PROGRAM"
  sanguel_options="--noise 1 --program $SANGUEL_PROGRAM"
fi
tapfellows_name="Tapfellows default"
tapfellows_options="--noise 1"
if [[ -n ${TAPFELLOWS_PROGRAM:-} ]]; then
  tapfellows_name="Tapfellows P$TAPFELLOWS_PROGRAM"
  tapfellows_options="--noise 1 --program $TAPFELLOWS_PROGRAM"
fi

driftling=$build/src/plugins/driftling/bundle/Driftling.component
driftling_program=${DRIFTLING_PROGRAM:-0}
driftling_name="Driftling default"
driftling_options="--noise 1"
if [[ $driftling_program != 0 ]] && built "$driftling"; then
  if ! [[ $driftling_program =~ ^[1-7]$ ]]; then
    echo "Driftling: DRIFTLING_PROGRAM is 0 to 7" >&2
    exit 1
  fi
  # The buttons in two rows of four, 17 pixels apart; the renders and waits let the editor's
  # changes reach the DSP before the state is saved.
  printf 'click %d %d\n' $((372 + 17 * (driftling_program % 4))) $((23 + 17 * (driftling_program / 4))) \
    >"$work/driftling.txt"
  for w in 400 400 400 1000; do printf 'wait %d\nrender 4410\n' "$w" >>"$work/driftling.txt"; done
  if ! "$host" "$driftling" --gui-script "$work/driftling.txt" --frames 0 --save "$work/driftling.state" \
    >/dev/null 2>&1; then
    echo "Driftling: program $driftling_program could not be saved" >&2
    exit 1
  fi
  driftling_name="Driftling P$driftling_program"
  driftling_options="--noise 1 --restore $work/driftling.state"
fi

# name | bundle or .so | zolt_host options | peer name | frames rendered before the measured ones
cases=(
  "Null|$work/Null.so|--noise 1|"
  "Null AU|$work/Null.component|--noise 1|"
  "SoulForce|$vst/SoulForce-vst.so|--noise 1|"
  "3BandEQ|$vst/3BandEQ-vst.so|--noise 1|"
  "MaPitchshift|$vst/MaPitchshift-vst.so|--noise 1|"
  "MaFreeverb|$vst/MaFreeverb-vst.so|--noise 1|"
  "CycleShifter|$vst/CycleShifter-vst.so|--noise 1|"
  "MVerb|$vst/MVerb-vst.so|--noise 1|"
  "Kars|$vst/Kars-vst.so|--midi $work/kars32.txt|"
  "Grindace Init|$build/src/plugins/grindace/bundle/Grindace.vst|--noise 1 --program 0|SoulForce"
  "Grindace Four Band Odd|$build/src/plugins/grindace/bundle/Grindace.vst|--noise 1 --program 4|SoulForce"
)
for p in ${GRINDACE_PROGRAMS:-}; do
  cases+=("Grindace P$p|$build/src/plugins/grindace/bundle/Grindace.vst|--noise 1 --program $p|SoulForce")
done
cases+=(
  "$clawmere_name|$build/src/plugins/clawmere/bundle/ed2/Clawmere.vst|--noise 1 --program $clawmere_program|SoulForce"
  "$fourbrine_name|$build/src/plugins/fourbrine/bundle/ed2/Fourbrine.vst|--noise 1 --program $fourbrine_program|3BandEQ"
  "$driftling_name|$driftling|$driftling_options|MaPitchshift"
  "$gaspwell_name|$build/src/plugins/gaspwell/bundle/Gaspwell.vst|--noise 1 --program $gaspwell_program --midi $work/notes10.txt|MaFreeverb"
  "$sanguel_name|$build/src/plugins/sanguel/bundle/Sanguel.vst|$sanguel_options|CycleShifter"
  "$tapfellows_name|$build/src/plugins/tapfellows/bundle/ed2/Tapfellows.vst|$tapfellows_options|MVerb"
  "Synquell P$synquell_program 16 notes|$synquell|--program $synquell_program --midi $work/notes16.txt|Kars|$load_frames"
  "Synquell P$synquell_program 32 notes|$synquell|--restore $work/synquell.state --midi $work/notes32.txt|Kars|$load_frames"
)

# Each run starts from a home folder of its own, empty: a product makes its files there (its
# settings, its log) on its first run, and a run that found them made by the case before would
# cost less than one that did not, so that a figure would hang on which cases ran before it.
fresh_home() {
  rm -rf "$work/home"
  mkdir "$work/home"
  echo "$work/home"
}

instructions() {  # <plug-in> <frames> <block> <options...>: the whole run's instruction count
  local p=$1 n=$2 b=$3
  shift 3
  HOME=$(fresh_home) valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$host" "$p" --block "$b" \
    --frames "$n" "$@" --out "$work/out.wav" >/dev/null 2>&1
  grep -m1 '^summary:' "$work/cg.out" | awk '{print $2}'
}

seconds() {  # <plug-in> <frames> <options...>: the best of three wall times, no file written
  local p=$1 n=$2 best=""
  shift 2
  for _ in 1 2 3; do
    local t0 t1 t
    t0=$(date +%s.%N)
    HOME=$(fresh_home) taskset -c "$core" "$host" "$p" --block "$block" --frames "$n" "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [[ -z $best ]] || (($(echo "$t < $best" | bc -l))); then best=$t; fi
  done
  echo "$best"
}

calls() {  # <frames> <block>: the number of process calls the host makes
  echo $((($1 + $2 - 1) / $2))
}

declare -A per_frame realtime
floor=0
call_floor=0
start_floor=0
au_floor=0
au_call_floor=0
au_start_floor=0
printf '%-34s %12s %12s %-14s %8s %12s %12s\n' "product / program" "instr/frame" "x realtime" "peer" "ratio" \
  "${call_block:+instr/call}" "${call_block:+from start}"
for c in "${cases[@]}"; do
  IFS='|' read -r name plugin options peer lead <<<"$c"
  lead=${lead:-0}
  if [[ -n $filter && $name != Null* && ! $name =~ $filter && ! ${peer:-^$} =~ $filter ]]; then continue; fi
  if ! built "$plugin"; then
    echo "$name: no $plugin" >&2
    continue
  fi
  read -r -a opts <<<"$options"
  a=$(instructions "$plugin" "$((lead + short))" "$block" "${opts[@]}")
  b=$(instructions "$plugin" "$((lead + short + long))" "$block" "${opts[@]}")
  cost=$(echo "($b - $a) / $long" | bc -l)
  call_cost=""
  start_cost=""
  if [[ -n $call_block ]]; then
    c0=$(instructions "$plugin" "$((lead + short))" "$call_block" "${opts[@]}")
    c=$(instructions "$plugin" "$((lead + short + long))" "$call_block" "${opts[@]}")
    n=$(($(calls $((lead + short + long)) "$call_block") - $(calls $((lead + short)) "$call_block")))
    n=$((n - $(calls $((lead + short + long)) "$block") + $(calls $((lead + short)) "$block")))
    call_cost=$(echo "(($c - $c0) - ($b - $a)) / $n" | bc -l)
    n=$(($(calls $((lead + short + long)) "$call_block") - $(calls $((lead + short + long)) "$block")))
    start_cost=$(echo "($c - $b) / $n" | bc -l)
  fi
  rt=0
  if ((timed > 0)); then
    ta=$(seconds "$plugin" "$((lead + short))" "${opts[@]}")
    tb=$(seconds "$plugin" "$((lead + short + timed))" "${opts[@]}")
    rt=$(echo "($timed / 44100) / ($tb - $ta)" | bc -l 2>/dev/null || echo 0)
  fi
  if [[ $name == Null || $name == "Null AU" ]]; then
    if [[ $name == Null ]]; then
      floor=$cost
      call_floor=${call_cost:-0}
      start_floor=${start_cost:-0}
      label="host floor (null VST 2 plug-in)"
    else
      au_floor=$cost
      au_call_floor=${call_cost:-0}
      au_start_floor=${start_cost:-0}
      label="host floor (null Audio Unit)"
    fi
    host_rt=""
    if ((timed > 0)); then host_rt=$(printf '%.0f' "$rt"); fi
    printf '%-34s %12.0f %12s %-14s %8s %12s %12s   (the floor, subtracted below)\n' "$label" "$cost" \
      "$host_rt" "" "" "${call_cost:+$(printf '%.0f' "$call_cost")}" "${start_cost:+$(printf '%.0f' "$start_cost")}"
    continue
  fi
  case_floor=$floor
  case_call_floor=$call_floor
  case_start_floor=$start_floor
  if [[ $plugin == *.component ]]; then
    case_floor=$au_floor
    case_call_floor=$au_call_floor
    case_start_floor=$au_start_floor
  fi
  net=$(echo "$cost - $case_floor" | bc -l)
  net_call=""
  net_start=""
  if [[ -n $call_cost ]]; then
    net_call=$(printf '%.0f' "$(echo "$call_cost - $case_call_floor" | bc -l)")
    net_start=$(printf '%.0f' "$(echo "$start_cost - $case_start_floor" | bc -l)")
  fi
  per_frame[$name]=$net
  realtime[$name]=$rt
  ratio=""
  if [[ -n $peer && -n ${per_frame[$peer]:-} ]]; then ratio=$(printf '%.1f' "$(echo "$net / ${per_frame[$peer]}" | bc -l)"); fi
  printf '%-34s %12.0f %12.0f %-14s %8s %12s %12s\n' "$name" "$net" "$rt" "$peer" "$ratio" "$net_call" "$net_start"
done
