# `make package`: a Debian package of what `make install` installs, under /usr. The libraries the program links are
# found by dpkg-shlibdeps; what it opens by name at run time is declared here: the fonts of data/content/fonts.json
# and a GL driver for SDL's OpenGL ES context (Mesa's, which also draws without a GPU).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyloft)
set(CPACK_PACKAGE_VENDOR "Skyloft")
set(CPACK_PACKAGE_CONTACT "Skyloft <support@skyloft.games>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vk.com/skyloftgame")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D block-puzzle game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Drag figures of cubes onto the board and fill rows and columns to make full
lines; lay figures on full lines to build the next floor, and fill every cell
to complete it: the landmark building rises. Two countries of landmarks to
build, two endless rating games, a shop of cube skins and music.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback, fonts-nanum, libegl1, libgl1-mesa-dri")
include(CPack)
