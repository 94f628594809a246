# Warnings every target of the project compiles with; errors when VUKOXML_WARNINGS_AS_ERRORS.
function(vuko_warning_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(VUKOXML_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Options of the library's own targets (libraries, tests, benchmarks). No execution-charset
# option: a text beyond ASCII is written as escaped ISO-8859-15 bytes ("f\xFCr"), so every
# compiler makes the same bytes (checked by the test source_charset_check).
function(vuko_compile_options target)
  vuko_warning_options(${target})
endfunction()

if(VUKOXML_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
