# Cross build for Debian's arm64 (today's phones' processors); tests run under
# qemu-user. scripts/test-arm.sh arm64 installs what it needs and uses it.
set(PETCARE_CROSS_TRIPLE aarch64-linux-gnu)
set(PETCARE_CROSS_PROCESSOR aarch64)
set(PETCARE_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
