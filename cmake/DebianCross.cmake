# The common part of the Debian cross toolchain files (toolchain-arm64.cmake,
# toolchain-armhf.cmake): they set PETCARE_CROSS_TRIPLE (the GNU triple of
# crossbuild-essential-<arch>), PETCARE_CROSS_PROCESSOR and PETCARE_CROSS_EMULATOR
# (the qemu-user program), then include this. The target's libraries are the :<arch>
# packages that multiarch installs beside the host's, so no sysroot is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PETCARE_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${PETCARE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PETCARE_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PETCARE_CROSS_TRIPLE})

# pkg-config reads the target's .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${PETCARE_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# What runs a target program on this machine (test discovery, and the tests that
# start the runners, which name it on their command lines).
set(CMAKE_CROSSCOMPILING_EMULATOR ${PETCARE_CROSS_EMULATOR})
