# Manual page checks, for each program's page <prog>/<prog>.1 as the build
# writes it (man/<prog>.1, its title line completed from NEWS and the
# project version):
#   man.<prog>.render    groff -ww renders it without a warning, with the
#                        sections every page has, in 80 columns; its title
#                        line names the version and NEWS's date for it;
#   man.<prog>.examples  its example commands, run against the built program,
#                        print exactly what the page shows, and DIAGNOSTICS
#                        quotes every message the program's source can write.
# Included from tests/CMakeLists.txt, so the current source dir is tests/.

# A cross build checks only the examples, the one check that runs its
# programs; the rest does not depend on the target and is checked natively.

foreach(prog IN LISTS PROGRAMS)
    set(page ${PROJECT_BINARY_DIR}/man/${prog}.1)
    if(NOT CMAKE_CROSSCOMPILING)
        add_test(NAME man.${prog}.render
            COMMAND ${Python3_EXECUTABLE}
                    ${CMAKE_CURRENT_SOURCE_DIR}/man/check_page.py render ${page}
                    ${PROJECT_SOURCE_DIR})
        set_tests_properties(man.${prog}.render PROPERTIES TIMEOUT 120)
    endif()
    add_test(NAME man.${prog}.examples
        COMMAND ${Python3_EXECUTABLE}
                ${CMAKE_CURRENT_SOURCE_DIR}/man/check_page.py examples
                ${page} ${RUN_${prog}}
                ${PROJECT_SOURCE_DIR}/${prog}/${prog}.cpp)
    set_tests_properties(man.${prog}.examples PROPERTIES TIMEOUT 120)
endforeach()

# The limits page quotes every message of every program's source, and no
# other.
if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME readme.limits
        COMMAND ${Python3_EXECUTABLE}
                ${CMAKE_CURRENT_SOURCE_DIR}/man/check_limits.py
                ${PROJECT_SOURCE_DIR}/docs/limits.md ${PROJECT_SOURCE_DIR})
endif()

# The README's table of programs and the package's description name every
# program of the list and no other, and no prose counts them otherwise.
if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME readme.programs
        COMMAND ${Python3_EXECUTABLE}
                ${CMAKE_CURRENT_SOURCE_DIR}/man/check_programs.py
                ${PROJECT_SOURCE_DIR})
endif()

# Every example of the README prints what the README shows, run against the
# programs of this build (program_files, from tests/CMakeLists.txt).
add_test(NAME readme.examples
    COMMAND ${Python3_EXECUTABLE}
            ${CMAKE_CURRENT_SOURCE_DIR}/man/check_readme_examples.py
            ${PROJECT_SOURCE_DIR}/README.md ${program_files})
set_tests_properties(readme.examples PROPERTIES TIMEOUT 120)
