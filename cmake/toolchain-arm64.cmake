# Cross build for 64-bit ARM (AArch64):
#   cmake -S . -B build-cross/arm64 --toolchain cmake/toolchain-arm64.cmake
set(cross_triplet aarch64-linux-gnu)
set(cross_processor aarch64)
set(cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
