# Cross build for 32-bit x86 (i686):
#   cmake -S . -B build-cross/i386 --toolchain cmake/toolchain-i386.cmake
set(cross_triplet i686-linux-gnu)
set(cross_processor i686)
set(cross_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
