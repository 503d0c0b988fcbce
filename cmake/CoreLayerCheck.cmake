# The core library must stay free of Qt Gui and Widgets: the windows wire controls to it,
# never the other way round. Fail the configure step if someone links them in.
function(kantiro_check_core_layer target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "Qt6?::(Gui|Widgets|PrintSupport)")
      message(FATAL_ERROR "${target} must link Qt6::Core only, found ${lib}")
    endif()
  endforeach()
endfunction()
