# The Debian package (cpack -G DEB, see scripts/paquet.sh): the install rules above, plus the
# man page, the changelog and the copyright file that Debian's policy asks of every package.

# Compressed without a name or a date inside, so that two builds give the same bytes.
find_program(VELTORA_GZIP gzip REQUIRED)
set(_doc ${CMAKE_CURRENT_BINARY_DIR}/paquet)
add_custom_command(
  OUTPUT ${_doc}/veltora.1.gz ${_doc}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_doc}
  COMMAND ${VELTORA_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/veltora.1 > ${_doc}/veltora.1.gz
  COMMAND ${VELTORA_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${_doc}/changelog.gz
  DEPENDS packaging/veltora.1 packaging/changelog
  VERBATIM)
add_custom_target(veltora_doc ALL DEPENDS ${_doc}/veltora.1.gz ${_doc}/changelog.gz)
install(FILES ${_doc}/veltora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_doc}/changelog.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME veltora)
set(CPACK_PACKAGE_VENDOR Orniva)
set(CPACK_PACKAGE_CONTACT "Orniva <aide@orniva.fr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "focus timer with guided breaks")
set(CPACK_PACKAGE_DESCRIPTION "Veltora alternates work phases and breaks on the wall clock, so that
it stays exact after a sleep, and can plan an office day from the arrival,
departure and lunch times. At each break it proposes a short guided exercise,
one step at a time, then asks how you feel; it keeps a journal of every
session, with statistics for the day, the week and the month.
Its interface is in French.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orniva.fr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at start, not linked: the toolkit's display plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The figures' typefaces and the speech the program calls on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-lato, fonts-roboto")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
