# Hardening of the programs, and of the tests, which link the same options:
# the protections of Debian's own packages and a little more.
#
#   -fstack-protector-strong  a canary in every function with a local array
#   -fstack-clash-protection  stack probes, where the target has them
#   -fcf-protection           branch tracking and shadow stack marks, on x86
#   -D_FORTIFY_SOURCE=3       bounds-checked C library calls; only where the
#                             optimiser runs (the checks rely on it and the C
#                             library warns without it) and not under the
#                             sanitizers, which check those calls themselves
#   PIE, -z relro, -z now     a position-independent executable whose
#                             relocations are bound at start-up and then
#                             made read-only
#
# A packager's own -D_FORTIFY_SOURCE in CMAKE_CXX_FLAGS (as dpkg-buildflags
# gives it) is left as it is; otherwise any level the compiler predefines is
# replaced, so that -Werror sees no redefinition.

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(hardening_flags)
foreach(flag -fstack-protector-strong -fstack-clash-protection
        -fcf-protection)
    string(MAKE_C_IDENTIFIER "HAVE${flag}" have_flag)
    string(TOUPPER ${have_flag} have_flag)
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
        list(APPEND hardening_flags ${flag})
    endif()
endforeach()
target_compile_options(project_options INTERFACE ${hardening_flags})

if(NOT SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    target_compile_options(project_options INTERFACE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_link_options(project_options INTERFACE "LINKER:-z,relro" "LINKER:-z,now")
