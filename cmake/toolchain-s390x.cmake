# Cross build for 64-bit big-endian IBM Z:
#   cmake -S . -B build-cross/s390x --toolchain cmake/toolchain-s390x.cmake
set(cross_triplet s390x-linux-gnu)
set(cross_processor s390x)
set(cross_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
