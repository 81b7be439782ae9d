# Included by the install and the uninstall script: root is the directory
# they work in, $ENV{DESTDIR} before CMAKE_INSTALL_PREFIX, normalised and
# without a final slash. A DESTDIR of "/" stages nothing.
set(destdir "$ENV{DESTDIR}")
if(destdir)
    get_filename_component(destdir "${destdir}" ABSOLUTE)
    if(destdir STREQUAL "/")
        set(destdir "")
    endif()
endif()
cmake_path(SET root NORMALIZE "${destdir}/${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/+$" "" root "${root}")

# installed_path(VAR PATH): where the install puts PATH, a destination
# relative to the prefix (under root) or absolute (under DESTDIR alone).
function(installed_path var path)
    if(IS_ABSOLUTE "${path}")
        cmake_path(SET full NORMALIZE "${destdir}/${path}")
    else()
        cmake_path(SET full NORMALIZE "${root}/${path}")
    endif()
    string(REGEX REPLACE "(.)/+$" "\\1" full "${full}")
    set(${var} "${full}" PARENT_SCOPE)
endfunction()
