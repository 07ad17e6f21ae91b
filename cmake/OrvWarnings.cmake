# orv_target_defaults(<target>): C++20, the project's warning set.
function(orv_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion
    -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
endfunction()
