# Installation and the Debian package.
#
# `cmake --install <build> --prefix <prefix>` puts each built program in
# <prefix>/bin and its manual page, compressed as Debian does, in
# <prefix>/share/man/man1. `cpack --config <build>/CPackConfig.cmake` makes
# <build>/package/<name>_<version>_<arch>.deb with the same files under /usr.

include(GNUInstallDirs)

# Pages are written by hand in man/<prog>.1 and compressed at build time.
set(manual_pages)
foreach(prog IN LISTS BUILT_PROGRAMS)
    install(TARGETS ${prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(page ${PROJECT_SOURCE_DIR}/man/${prog}.1)
    if(NOT EXISTS ${page})
        continue()
    endif()
    set(compressed ${PROJECT_BINARY_DIR}/man/${prog}.1.gz)
    # -n leaves out name and time stamp, so equal pages give equal files.
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${page} ${compressed}
        DEPENDS ${page}
        COMMENT "Compressing manual page ${prog}.1"
        VERBATIM)
    list(APPEND manual_pages ${compressed})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
if(manual_pages)
    install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The Debian package. Its name is not the project's: Debian already has an
# unrelated package called "filters".
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eleven-filters)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(PACKAGE_MAINTAINER "Filters maintainers <maintainers@invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "eleven small filters for long numbers, integer sequences and text")
# The long description, in lines that dpkg shows as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Each program reads cases from standard input in a fixed plain-text"
    "format and writes one answer per case to standard output:"
    "reverse-and-add palindromes (revsum), long column addition (longsum),"
    "carry counting (carrycount), difference permutation checks (diffcheck),"
    "letter frequencies (letterfreq), keyboard shift decoding (keyshift),"
    "minimum total distance (mindist), bit counts (bitcount), central"
    "polygonal numbers (polycount), absolute differences (absdiff) and"
    "doubled products (doubleprod). Every program has a manual page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies (libc6, libstdc++6, ...) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
