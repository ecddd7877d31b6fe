# Where `make install` and the package put the game, under the install prefix, as Debian lays out games: the
# program in games/, its data in share/games/skyloft/. The program finds its data from its own folder, so an
# installed tree works under any prefix and wherever DESTDIR stages it.
set(SKYLOFT_INSTALL_BINDIR "games" CACHE STRING "The program's folder under the install prefix")
set(SKYLOFT_INSTALL_DATADIR "share/games/skyloft" CACHE STRING "The game data's folder under the install prefix")
file(RELATIVE_PATH SKYLOFT_DATA_FROM_PROGRAM "/prefix/${SKYLOFT_INSTALL_BINDIR}" "/prefix/${SKYLOFT_INSTALL_DATADIR}")
