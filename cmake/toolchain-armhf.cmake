# Cross build for 32-bit ARM with hardware floating point (ARMv7):
#   cmake -S . -B build-cross/armhf --toolchain cmake/toolchain-armhf.cmake
set(cross_triplet arm-linux-gnueabihf)
set(cross_processor armv7l)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
