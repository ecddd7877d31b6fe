# `make install` (and the package): the program, its data, a desktop entry, the icons in every size of the icon
# theme and the manual page. Only the game: the tests, the benchmarks and the leaderboard service stay in the build.
install(TARGETS skyloft RUNTIME DESTINATION ${SKYLOFT_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${SKYLOFT_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
# The desktop entry names the program by its full path, written when the install runs so a prefix given only then
# (`cmake --install --prefix`, the package's /usr) is the one it names.
install(CODE "
  set(SKYLOFT_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${SKYLOFT_INSTALL_BINDIR}/skyloft\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/skyloft.desktop.in\" \"${CMAKE_BINARY_DIR}/skyloft.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/skyloft.desktop DESTINATION share/applications)
# The manual page and the changelog go compressed, as Debian keeps them. The changelog's date is the configure's.
string(TIMESTAMP SKYLOFT_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
find_program(SKYLOFT_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/skyloft.6.gz ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${SKYLOFT_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/skyloft.6 > ${CMAKE_BINARY_DIR}/skyloft.6.gz
  COMMAND ${SKYLOFT_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/skyloft.6 ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(skyloft_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/skyloft.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/skyloft.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/skyloft)
# `make install` builds only what it installs (the game and its icons), not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
