# The code that never runs on the audio thread or in a redraw, compiled for size (-Os) in the
# trees whose code is what ships (not the test trees): building an editor, its controls' set-up
# and mouse handling, programs, banks and presets on disk, settings, the set-up menus, parsing,
# the plug-in's identity and environment, the component and editor glue of the adapters and the
# platform stand-ins' files, folders and resources. The DSP, the compositing and blits, the
# controls' drawing, the process call's path (adapters, MIDI, modulation, parameters, morphing)
# and what they log keep the tree's -O3.
#
# A file is compiled for size when it lies in (or below) one of ZOLT_SIZE_FOLDERS or is one of
# ZOLT_SIZE_FILES, and is not one of ZOLT_SPEED_FILES: a file that a render or a redraw spends
# time in goes there (bench/callgrind/instructions_per_frame.sh and instructions_per_redraw.sh
# tell). Paths are relative to the top of the source tree; the rule holds wherever a file is
# compiled (each revision and edition of a library, tests and benchmarks alike).
set(ZOLT_SIZE_FOLDERS
  src/lib/basic
  src/lib/direzi
  src/lib/sys
  src/lib/zolt/lsfw
  src/lib/zolt/math
  src/lib/zolt/svnrev
  src/lib/zolt/sys
  src/lib/zolt/txt
  src/platform/carbon
  src/plugins/clawmere/gui
  src/plugins/driftling/gui
  src/plugins/fourbrine/gui
  src/plugins/gaspwell/gui
  src/plugins/grindace/gui
  src/plugins/sanguel/gui
  src/plugins/synquell/gui
  src/plugins/tapfellows/gui)

# The framework's files of the GUI side, programs, banks, presets, settings and set-up; the
# adapters' component, view and editor glue. PluginEnv and PluginInfo stay: an object compiled for
# size holds its own copies of the standard strings' members, and a program that links the
# framework without a product (a test) would take PluginEnv from the archive for them, and with it
# PluginInfo, which needs the product's descriptor.
set(ZOLT_SIZE_FILES)
foreach(_f BankManager ChunkList DeviceListeners EffectGui FileNamePredicateCi FreqUnit GraphRscMixin
           GuiInterface HPListenerBase LfoCtrlListeners LfoPerCtrlListener ListenerBase MCGroupMgr MPCPreset
           MainParamMgrBase MetaControl MetaPMessageBox MidiAutoBindMgr MidiDevSelector MidiGuiKeyboardMgr
           ModParamMgr ModParamText ModSlotsMgr NumParamMgrInterface NumValTbListener ParamMutator ParamReorder
           ParamTxt ParamTxtCommon PersistentMidiSettings PresetBankDialogs PresetDesc
           PresetGuiInterpolator PresetManager PresetPaneRules PresetStLdMgr ProgStLd ProgramSlot SettingMgr
           SetupMLAuAutoComp SetupMLEntries SetupMgr SharedPresetDir TessParams TessPreMgr TessalyListeners
           TessalyMutate TessalyPresetSeq TimeUnit TypedVal WebSiteJump ZwpbFileOp
           rezi_aucocoa/AUComImplHost rezi_aucocoa/AUComponent rezi_aucocoa/AUComponentCore
           rezi_aucocoa/DynObjcCocoaView rezi_vst2cocoa/Vst2CocoaEditor rezi_vst2cocoa/main_vst2cocoa)
  list(APPEND ZOLT_SIZE_FILES src/lib/rezi/${_f}.cpp)
endforeach()
# The instrument's preset browser, bank files and preset block; the listeners of a band's
# filter-type control and knobs.
list(APPEND ZOLT_SIZE_FILES
  src/lib/fb_lib/BandCtrlListeners.cpp
  src/plugins/synquell/BankFileNode.cpp
  src/plugins/synquell/BankFileStLd.cpp
  src/plugins/synquell/FbtPresetCodec.cpp
  src/plugins/synquell/PresetConsistency.cpp)

# What a render or a redraw runs in those folders.
set(ZOLT_SPEED_FILES
  src/lib/basic/BkgLoader.cpp
  src/lib/sys/sys_mac/MacFile.cpp
  src/lib/sys/sys_mac/RegistryKeyManager.cpp
  src/lib/sys/sys_mac/fnc.cpp
  src/lib/sys/sys_mac/sys_mac_fnc.cpp
  src/lib/zolt/txt/ArgBase.cpp
  src/lib/zolt/txt/ArgInt.cpp
  src/lib/zolt/txt/ArgString.cpp
  src/lib/zolt/txt/FmtInfo.cpp
  src/lib/zolt/txt/PrintInterface.cpp
  src/lib/zolt/txt/PrintNa.cpp
  src/platform/carbon/ApplicationEventLoop.cpp
  src/platform/carbon/FileForks.cpp
  src/platform/carbon/Files.cpp
  src/platform/carbon/HIToolboxEvents.cpp
  src/platform/carbon/events/CarbonEvents.cpp)
foreach(_f BackgroundItem BlitMemo BoundingBoxDefaultChecker ControlInterfaceBody CtrlGroupItem DefaultEventListener Diode Fader FaderHighlight
           FlipFlop FontInterface KeptSpan Knob LazyPicData PianoKeyboard PicDataFactory PicDataInterface PicLayer Picture
           PushButton SPTreeNodeInterface SPTreeSplit Spin Switch TextBox VuMeter WindowInterface
           direzi_mac/RenderingBufferCocoa direzi_mac/WindowCocoaBody rev2/direzi/ControlInterface
           rev2/direzi/PictureLayer rev2/direzi/PotInterp rev2/direzi/SideClick rev3/direzi/FaderHighlight)
  list(APPEND ZOLT_SPEED_FILES src/lib/direzi/${_f}.cpp)
endforeach()
list(APPEND ZOLT_SPEED_FILES
  src/plugins/clawmere/gui/GuiMaster.cpp
  src/plugins/clawmere/gui/ed2/GuiMaster.cpp
  src/plugins/driftling/gui/GuiParts.cpp
  src/plugins/fourbrine/gui/FourbrineGui.cpp
  src/plugins/fourbrine/gui/GuiBand.cpp
  src/plugins/fourbrine/gui/GuiEffect.cpp
  src/plugins/fourbrine/gui/GuiOscilloMgr.cpp
  src/plugins/fourbrine/gui/GuiPath.cpp
  src/plugins/grindace/gui/GrindacCtrl.cpp
  src/plugins/grindace/gui/GrindacCtrlSpectrum.cpp
  src/plugins/grindace/gui/GrindaceGui.cpp
  src/plugins/synquell/gui/FBTessalyGui.cpp
  src/plugins/synquell/gui/GuiOscilloMgr.cpp
  src/plugins/tapfellows/gui/OrbitladsGui.cpp)

set(ZOLT_SIZE_CODE_OPTIONS "")
if(NOT (ZOLT_SANITIZE OR ZOLT_TSAN OR ZOLT_FUZZ))
  set(ZOLT_SIZE_CODE_OPTIONS -Os)
endif()

function(_zolt_size_code_is_for_size rel out)
  set(_r OFF)
  foreach(_d IN LISTS ZOLT_SIZE_FOLDERS)
    string(FIND "${rel}" "${_d}/" _at)
    if(_at EQUAL 0)
      set(_r ON)
    endif()
  endforeach()
  if(rel IN_LIST ZOLT_SIZE_FILES)
    set(_r ON)
  endif()
  if(rel IN_LIST ZOLT_SPEED_FILES)
    set(_r OFF)
  endif()
  set(${out} ${_r} PARENT_SCOPE)
endfunction()

# zolt_size_code(<folder>): the rule on every target of the folder and of the folders below it.
function(zolt_size_code dir)
  if(NOT ZOLT_SIZE_CODE_OPTIONS)
    return()
  endif()
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_srcs ${_t} SOURCES)
    get_target_property(_sdir ${_t} SOURCE_DIR)
    foreach(_s IN LISTS _srcs)
      if(_s MATCHES "^\\$<" OR NOT _s MATCHES "\\.(cpp|c)$")
        continue()
      endif()
      get_filename_component(_abs ${_s} ABSOLUTE BASE_DIR ${_sdir})
      file(RELATIVE_PATH _rel ${ZOLT_ROOT} ${_abs})
      _zolt_size_code_is_for_size(${_rel} _for_size)
      get_property(_opts SOURCE ${_abs} TARGET_DIRECTORY ${_t} PROPERTY COMPILE_OPTIONS)
      if(_for_size AND NOT "${ZOLT_SIZE_CODE_OPTIONS}" IN_LIST _opts)
        set_property(SOURCE ${_abs} TARGET_DIRECTORY ${_t} APPEND PROPERTY COMPILE_OPTIONS ${ZOLT_SIZE_CODE_OPTIONS})
      endif()
    endforeach()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    zolt_size_code(${_d})
  endforeach()
endfunction()
