# Cross build for 64-bit RISC-V (RV64GC):
#   cmake -S . -B build-cross/riscv64 --toolchain cmake/toolchain-riscv64.cmake
set(cross_triplet riscv64-linux-gnu)
set(cross_processor riscv64)
set(cross_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
