# Common warning set for every target of the project.
function(kantiro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  if(KANTIRO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
