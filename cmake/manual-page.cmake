# cmake -DPAGE=<prog>.1 -DOUT=<file> -DVERSION=<version> -DNEWS=<NEWS>
#     -P manual-page.cmake
#
# Writes the manual page PAGE to OUT with its title line completed: the
# page's ".TH NAME 1" becomes ".TH NAME 1 DATE "eleven\-filters VERSION"
# "User Commands"", DATE being that of NEWS's entry "* VERSION (DATE)". The
# version and the date have this one source, so that no page can disagree
# with the release; the same inputs give the same bytes.
foreach(var IN ITEMS PAGE OUT VERSION NEWS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "manual-page.cmake: -D${var}=... is missing")
    endif()
endforeach()

file(STRINGS "${NEWS}" headings REGEX "^\\* ")
set(date)
string(REPLACE "." "\\." version_pattern "${VERSION}")
foreach(heading IN LISTS headings)
    if(heading MATCHES "^\\* ${version_pattern} \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
        set(date "${CMAKE_MATCH_1}")
        break()
    endif()
endforeach()
if(NOT date)
    message(FATAL_ERROR "${NEWS} has no entry '* ${VERSION} (YYYY-MM-DD)': "
        "the manual pages take their date from it; add it")
endif()

file(READ "${PAGE}" text)
if(NOT text MATCHES "(^|\n)\\.TH ([A-Z]+) 1\n")
    message(FATAL_ERROR "${PAGE}: no title line '.TH NAME 1' alone")
endif()
set(title ".TH ${CMAKE_MATCH_2} 1 ${date} \"eleven\\\\-filters ${VERSION}\" \"User Commands\"\n")
string(REGEX REPLACE "(^|\n)\\.TH [A-Z]+ 1\n" "\\1${title}" text "${text}")
file(WRITE "${OUT}.tmp" "${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
