# Mutation stress test: one test stress.<prog> per built program that has an
# entry tests/stress/programs/<prog>.py (its valid-input generator). Each runs
# a few thousand mutated inputs through the binary, two at a time.
if(SANITIZE)
    set(stress_default_inputs 2000)
else()
    set(stress_default_inputs 1000)
endif()
set(STRESS_INPUTS ${stress_default_inputs} CACHE STRING
    "Mutated inputs per program in the stress test")

foreach(prog IN LISTS BUILT_PROGRAMS)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/stress/programs/${prog}.py)
        continue()
    endif()
    add_test(NAME stress.${prog}
        COMMAND Python3::Interpreter
                ${CMAKE_CURRENT_SOURCE_DIR}/stress/stress.py
                ${prog} $<TARGET_FILE:${prog}> --inputs ${STRESS_INPUTS}
                $<$<BOOL:${SANITIZE}>:--sanitized>)
    # Two workers: ctest -j2 gives the test the machine to itself.
    set_tests_properties(stress.${prog} PROPERTIES TIMEOUT 900 PROCESSORS 2)
endforeach()
