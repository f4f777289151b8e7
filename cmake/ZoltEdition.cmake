# zolt_synquell_std(TARGET)
#     links an executable or bundle with the instrument's standard-edition editor: the library
#     synquell_gui_std and the edition's own tempo text, as an object that comes before every
#     library on the link line (the instrument's library has the first edition's).
function(zolt_synquell_std target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:synquell_param_tempo_std>)
  target_link_libraries(${target} PRIVATE synquell_gui_std)
endfunction()
