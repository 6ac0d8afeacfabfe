# After `cmake --install`, the desktop learns the session files' MIME type
# and that the menu entry opens them. A Debian package leaves this to the
# triggers of shared-mime-info and desktop-file-utils, so nothing is run
# when the files are staged for a package (DESTDIR, or CPack's own folder).
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    find_program(WP_UPDATE_MIME update-mime-database)
    find_program(WP_UPDATE_DESKTOP update-desktop-database)
    if(WP_UPDATE_MIME)
      execute_process(COMMAND ${WP_UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/share/mime" RESULT_VARIABLE result)
    endif()
    if(WP_UPDATE_DESKTOP)
      execute_process(COMMAND ${WP_UPDATE_DESKTOP} -q "${CMAKE_INSTALL_PREFIX}/share/applications" RESULT_VARIABLE result)
    endif()
  endif()
]])
