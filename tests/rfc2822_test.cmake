# ruxo_rfc2822_seconds against dates whose seconds date(1) gives: the
# epoch, a leap day, both signs of offset, the turn of a century that is
# no leap year, and things that are no date.
#
# Usage: cmake -P rfc2822_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/rfc2822.cmake)

set(cases
  "Thu, 01 Jan 1970 00:00:00 +0000=0"
  "Thu, 29 Feb 2024 23:59:59 +0000=1709251199"
  "Fri, 01 Mar 2024 00:30:00 +0100=1709249400"
  "Mon, 31 Dec 2029 22:00:00 -0530=1893468600"
  "Mon, 01 Mar 2100 12:00:00 +0000=4107585600"
  "Tue, 15 Dec 2026 00:00:00 +0000=1797292800"
  "Tue, 15 Dez 2026 00:00:00 +0000="
  "15 Dec 2026 00:00:00 +0000=")
set(faults 0)
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(.*)=(.*)$" _ "${case}")
  set(date "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  ruxo_rfc2822_seconds(seconds "${date}")
  if(NOT "${seconds}" STREQUAL "${expected}")
    message("'${date}': ${seconds}, expected ${expected}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults} dates read wrong")
endif()
