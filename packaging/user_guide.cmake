# The user guide that the packages install in the README's place: the README's first half, up to
# the line that opens the developers' half, which speaks of the project's sources and scripts.
#   cmake -DREADME=README.md -DGUIDE=OUTPUT [-DPICTURES=OFF] -P packaging/user_guide.cmake
# PICTURES=OFF leaves out the lines that only show a picture, for the Windows packages, which
# install the guide as plain text and no picture.
set(developers_half "<!-- The developers' half")

file(READ ${README} readme)
string(FIND "${readme}" "\n${developers_half}" end)
if(end EQUAL -1)
  message(FATAL_ERROR "${README} has no line starting with \"${developers_half}\"")
endif()
string(SUBSTRING "${readme}" 0 ${end} guide)

if(DEFINED PICTURES AND NOT PICTURES)
  string(REGEX REPLACE "\n(!\\[|<img )[^\n]*\n\n" "\n" guide "${guide}")
endif()
# The half ends with the blank line before the developers' own; the guide ends with its last line.
string(REGEX REPLACE "\n+$" "\n" guide "${guide}")
file(WRITE ${GUIDE} "${guide}")
