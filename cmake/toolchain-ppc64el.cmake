# Cross build for 64-bit little-endian POWER (POWER8 and later):
#   cmake -S . -B build-cross/ppc64el --toolchain cmake/toolchain-ppc64el.cmake
set(cross_triplet powerpc64le-linux-gnu)
set(cross_processor ppc64le)
set(cross_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
