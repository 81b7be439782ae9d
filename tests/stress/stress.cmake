# Mutation stress test: one test stress.<prog> per program, from the stress
# entry of <prog>/cases.py (its valid-input generator). Each runs
# mutated inputs through the binary, two at a time: 1500 in the sanitized
# build, 1000 other seeds in the plain one, 2500 a program in all.
if(SANITIZE)
    set(stress_default_inputs 1500)
    set(stress_base 1)
    set(stress_flags --sanitized)
else()
    set(stress_default_inputs 1000)
    set(stress_base 100001)
    set(stress_flags)
endif()
# -DSTRESS_COUNT=N sets the number of mutated inputs per program and
# -DSTRESS_BASE=S the seed of the first: the test loop runs the first few
# of a build's inputs, the matrix the rest in the same build directory (see
# test-stress in the Makefile). A cross build has the stress test only
# when asked for it so: under the emulator
# each input takes a few tenths of a second, hours for the usual count.
if(CMAKE_CROSSCOMPILING AND NOT DEFINED STRESS_COUNT)
    return()
endif()
if(NOT DEFINED STRESS_COUNT)
    set(STRESS_COUNT ${stress_default_inputs})
endif()
if(DEFINED STRESS_BASE)
    set(stress_base ${STRESS_BASE})
endif()

foreach(prog IN LISTS PROGRAMS)
    add_test(NAME stress.${prog}
        COMMAND ${Python3_EXECUTABLE}
                ${CMAKE_CURRENT_SOURCE_DIR}/stress/stress.py
                ${prog} ${RUN_${prog}} --inputs ${STRESS_COUNT}
                --base ${stress_base} ${stress_flags})
    # Two workers: ctest -j2 gives the test the machine to itself.
    set_tests_properties(stress.${prog} PROPERTIES TIMEOUT 900 PROCESSORS 2)
endforeach()

# letterfreq's counts past 2^32, from more than 4 GiB through a pipe.
add_test(NAME stress.letterfreq.width
    COMMAND ${Python3_EXECUTABLE}
            ${CMAKE_CURRENT_SOURCE_DIR}/stress/letterfreq_width.py
            ${RUN_letterfreq})
set_tests_properties(stress.letterfreq.width PROPERTIES TIMEOUT 300)
