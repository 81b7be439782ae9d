# Installation and uninstallation.
#
#   cmake --install <build> [--prefix <prefix>] [--strip]
#       puts each built program in BINDIR, its manual page in MANDIR/man1,
#       and NEWS and the licence (LICENSE) in DOCDIR; DESTDIR in the
#       environment is put in front of every path. --strip also drops the
#       .comment and .note sections.
#   cmake -DCMAKE_INSTALL_PREFIX=<prefix> -P <build>/uninstall.cmake
#       (or the target uninstall, for the configured prefix) removes exactly
#       those files again, under the same DESTDIR.
#
# The directories are GNUInstallDirs' cache variables, set at configure
# time: CMAKE_INSTALL_BINDIR (bin), CMAKE_INSTALL_DATAROOTDIR (share),
# CMAKE_INSTALL_MANDIR (DATAROOTDIR/man) and CMAKE_INSTALL_DOCDIR
# (DATAROOTDIR/doc/eleven-filters), each relative to the prefix or
# absolute. The pages are installed as they are, for a distribution's tools
# to compress (dh_compress, rpm's brp-compress); COMPRESS_MANUAL_PAGES=ON
# installs them compressed with gzip instead.
#
# Nothing here is in a distribution's own format: packaging/debian/ and
# packaging/rpm/ make their packages from this install.

include(GNUInstallDirs)

# The package's name is not the project's: Debian already has an unrelated
# package called "filters". GNUInstallDirs' default doc directory names the
# project; where none was given, the package's name is taken instead.
set(package_name eleven-filters)
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
    set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package_name})
endif()
set(package_docdir ${CMAKE_INSTALL_DOCDIR})
set(package_man1dir ${CMAKE_INSTALL_MANDIR}/man1)

option(COMPRESS_MANUAL_PAGES
    "Install the manual pages compressed (gzip -9 -n)" OFF)

# Every file the rules below install, relative to the prefix or absolute
# as its directory is; the uninstall script removes exactly these.
set(installed_files)

# The directories an install makes. Before any file goes in, each directory
# on the way to the three destinations (each under ROOT, or under DESTDIR
# when absolute) that does not exist yet is added to
# the build's record (made-dirs.txt: a line "root<tab>ROOT" for each
# install root and "dir<tab>ROOT<tab>PATH" for each directory made under or
# above it, where ROOT is DESTDIR and prefix), kept across installs; uninstall
# removes those again when they are empty, and no directory that was there
# before. An install into the build directory itself (a staging tree there)
# is not recorded.
set(made_dirs_record ${PROJECT_BINARY_DIR}/made-dirs.txt)
set(install_root_script ${PROJECT_SOURCE_DIR}/cmake/install-root.cmake)
install(CODE "
    set(install_root_script \"${install_root_script}\")
    set(made_dirs_record \"${made_dirs_record}\")
    set(made_dirs_build \"${PROJECT_BINARY_DIR}\")
    set(made_dirs_destinations \"${CMAKE_INSTALL_BINDIR}\"
        \"${package_man1dir}\" \"${package_docdir}\")")
install(CODE [=[
    include("${install_root_script}")
    cmake_path(IS_PREFIX made_dirs_build "${root}" NORMALIZE staged)
    if(NOT staged)
        set(record)
        if(EXISTS "${made_dirs_record}")
            file(STRINGS "${made_dirs_record}" record)
        endif()
        list(APPEND record "root\t${root}")
        foreach(destination IN LISTS made_dirs_destinations)
            installed_path(dir "${destination}")
            while(NOT EXISTS "${dir}" AND NOT IS_SYMLINK "${dir}")
                list(APPEND record "dir\t${root}\t${dir}")
                cmake_path(GET dir PARENT_PATH dir)
            endwhile()
        endforeach()
        list(REMOVE_DUPLICATES record)
        list(JOIN record "\n" record)
        file(WRITE "${made_dirs_record}" "${record}\n")
    endif()
]=])

foreach(prog IN LISTS PROGRAMS)
    install(TARGETS ${prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/${prog})
    # The strip that CMake does leaves the compiler's identification;
    # remove it and the generic notes in the installed copy.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            include(\"${install_root_script}\")
            installed_path(program
                \"${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${prog}>\")
            execute_process(COMMAND \"${CMAKE_STRIP}\"
                --remove-section=.comment --remove-section=.note
                \"\${program}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

# Pages are written by hand in <prog>/<prog>.1, with a title line
# ".TH NAME 1" alone; the build writes each to man/<prog>.1 with the
# release's date from NEWS and the project's version in it
# (cmake/manual-page.cmake), and, with COMPRESS_MANUAL_PAGES, to
# man/<prog>.1.gz; the install takes it from there.
set(manual_pages)
foreach(prog IN LISTS PROGRAMS)
    set(page ${PROJECT_SOURCE_DIR}/${prog}/${prog}.1)
    if(NOT EXISTS ${page})
        continue()
    endif()
    set(built ${PROJECT_BINARY_DIR}/man/${prog}.1)
    add_custom_command(OUTPUT ${built}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DOUT=${built}
            -DVERSION=${PROJECT_VERSION} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS
            -P ${PROJECT_SOURCE_DIR}/cmake/manual-page.cmake
        DEPENDS ${page} ${PROJECT_SOURCE_DIR}/NEWS
            ${PROJECT_SOURCE_DIR}/cmake/manual-page.cmake
        COMMENT "Writing manual page ${prog}.1"
        VERBATIM)
    if(COMPRESS_MANUAL_PAGES)
        # -n leaves out name and time stamp, so equal pages give equal files.
        add_custom_command(OUTPUT ${built}.gz
            COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${built} ${built}.gz
            DEPENDS ${built}
            COMMENT "Compressing manual page ${prog}.1"
            VERBATIM)
        string(APPEND built .gz)
    endif()
    list(APPEND manual_pages ${built})
    cmake_path(GET built FILENAME name)
    list(APPEND installed_files ${package_man1dir}/${name})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
if(manual_pages)
    install(FILES ${manual_pages} DESTINATION ${package_man1dir})
endif()

# What a user reads about the release: NEWS and the licence.
install(FILES ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${package_docdir})
list(APPEND installed_files ${package_docdir}/NEWS ${package_docdir}/LICENSE)

# What the install rules take from the build: `make install` builds just
# this target.
add_custom_target(installable)
add_dependencies(installable ${PROGRAMS} manual_pages)

# Uninstallation: the files above, then each directory the install made
# (as recorded) and the package's own directory, each when nothing else is
# left in it. When the build has no record of an install into that root
# (its directory was made anew) and the root is in a DESTDIR (a staging
# tree), every directory that the removed files leave empty goes, up to
# DESTDIR itself; without a record on the live system only the package's
# own directory goes.
list(JOIN installed_files "\n    " installed_file_lines)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/uninstall.cmake @ONLY CONTENT
[=[# Removes what `cmake --install` of this build put under
# $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}. Give the same prefix and DESTDIR:
#   DESTDIR=... cmake -DCMAKE_INSTALL_PREFIX=... -P uninstall.cmake
if(NOT DEFINED CMAKE_INSTALL_PREFIX)
    set(CMAKE_INSTALL_PREFIX "@CMAKE_INSTALL_PREFIX@")
endif()
include("@install_root_script@")
set(files
    @installed_file_lines@)
installed_path(dirs "@package_docdir@")

# The directories the installs into this root made, and the record without
# them.
set(record_file "@made_dirs_record@")
set(record)
set(recorded NO)
set(kept)
if(EXISTS "${record_file}")
    file(STRINGS "${record_file}" record)
endif()
foreach(line IN LISTS record)
    if(line STREQUAL "root\t${root}")
        set(recorded YES)
    elseif(line MATCHES "^dir\t([^\t]*)\t(.*)$" AND
            CMAKE_MATCH_1 STREQUAL root)
        list(APPEND dirs "${CMAKE_MATCH_2}")
    else()
        list(APPEND kept "${line}")
    endif()
endforeach()

foreach(file IN LISTS files)
    installed_path(path "${file}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing: ${path}")
        file(REMOVE "${path}")
        if(EXISTS "${path}" OR IS_SYMLINK "${path}")
            message(FATAL_ERROR "cannot remove ${path}")
        endif()
        if(destdir AND NOT recorded)
            cmake_path(GET path PARENT_PATH dir)
            cmake_path(IS_PREFIX destdir "${dir}" NORMALIZE under)
            while(under AND NOT dir STREQUAL destdir)
                list(APPEND dirs "${dir}")
                cmake_path(GET dir PARENT_PATH dir)
                cmake_path(IS_PREFIX destdir "${dir}" NORMALIZE under)
            endwhile()
        endif()
    endif()
endforeach()
# Deepest first, so that a parent is looked at after its children.
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
        file(GLOB left LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
        if(NOT left)
            message(STATUS "Removing: ${dir}")
            file(REMOVE_RECURSE "${dir}")
        endif()
    endif()
endforeach()

if(kept)
    list(JOIN kept "\n" kept)
    file(WRITE "${record_file}" "${kept}\n")
elseif(EXISTS "${record_file}")
    file(REMOVE "${record_file}")
endif()
]=])
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -P ${PROJECT_BINARY_DIR}/uninstall.cmake
    COMMENT "Removing the installed files"
    VERBATIM)

# The destinations as shell assignments, for the install check
# (tests/install/install-check.sh), which installs the whole build into a
# scratch directory, runs and uninstalls it.
set(page_suffix)
if(COMPRESS_MANUAL_PAGES)
    set(page_suffix .gz)
endif()
file(WRITE ${PROJECT_BINARY_DIR}/install-dirs.sh
    "bindir='${CMAKE_INSTALL_BINDIR}'\n"
    "man1dir='${package_man1dir}'\n"
    "docdir='${package_docdir}'\n"
    "page_suffix='${page_suffix}'\n")
