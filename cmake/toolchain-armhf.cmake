# Cross build for Debian's armhf (32-bit ARM, as older phones' armeabi-v7a); tests
# run under qemu-user. scripts/test-arm.sh armhf installs what it needs and uses it.
set(PETCARE_CROSS_TRIPLE arm-linux-gnueabihf)
set(PETCARE_CROSS_PROCESSOR arm)
set(PETCARE_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
