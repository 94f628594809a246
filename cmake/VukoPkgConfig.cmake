# vuko_install_pkg_config(<library> <description> <requires>)
# Writes and installs <library>.pc for a library installed into the library directory. The
# prefix is taken from the file's own place, so the file stays right under any install prefix.
function(vuko_install_pkg_config library description requires)
  set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  string(REGEX REPLACE "[^/]+" ".." to_prefix "${pc_dir}")
  set(version ${PROJECT_VERSION})
  if(TARGET ${library})
    get_target_property(target_version ${library} VERSION)
    if(target_version)
      set(version ${target_version})
    endif()
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${library}.pc
"prefix=\${pcfiledir}/${to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${library}
Description: ${description}
Version: ${version}
Requires: ${requires}
Libs: -L\${libdir} -l${library}
Cflags: -I\${includedir}
")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${library}.pc DESTINATION ${pc_dir})
endfunction()
