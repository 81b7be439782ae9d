# Cross build for 32-bit ARM with soft-float calls (ARMv5TE, EABI):
#   cmake -S . -B build-cross/armel --toolchain cmake/toolchain-armel.cmake
set(cross_triplet arm-linux-gnueabi)
set(cross_processor armv5tel)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
