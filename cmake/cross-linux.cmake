# The part every cross toolchain file shares; the file that includes it sets
#   cross_triplet    Debian's name of the target, as in <triplet>-g++
#   cross_processor  the target's CMAKE_SYSTEM_PROCESSOR
#   cross_qemu       the qemu-user emulator that runs the target's programs
# The compilers are Debian's cross compilers, whose libraries and headers lie
# under /usr/<triplet>. The emulator looks there for the dynamic loader and
# the libraries of the programs it runs (-L); CMake puts it in front of the
# tests that run a target binary, and the build writes, for each program, a
# wrapper script that the host can run in its place (see CMakeLists.txt).

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})

set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
# Programs (python3, groff) are the host's; libraries, headers and packages
# the target's only, so that nothing of the host's is linked by mistake.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_qemu} -L /usr/${cross_triplet})
