# The parameter classes that the four-band distortion shares with this effect, with the texts
# they use. That product compiles these sources into its own library; it never links this one.
set(GRINDACE_SHARED_PARAM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ParamBandVolume.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamTone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamTxtCommon.cpp)
