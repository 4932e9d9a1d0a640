# ruxo_rfc2822_seconds(RESULT DATE): RESULT is DATE, a date as Debian's
# changelog writes it (RFC 2822: "Tue, 15 Dec 2026 00:00:00 +0000"), in
# seconds since 1970-01-01 00:00:00 UTC, or empty when DATE is not such a
# date. CMake reads no dates, and dpkg-parsechangelog, which does, comes
# with dpkg-dev, which a Windows build or a Fedora machine need not have.
#
# The days since 1970 are counted in a calendar whose year starts in
# March, so that the leap day comes last; then the time of day is added
# and the zone's offset taken away.
function(ruxo_rfc2822_seconds result date)
  set(${result} "" PARENT_SCOPE)
  if(NOT date MATCHES "^[A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    return()
  endif()
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  if(month EQUAL -1)
    return()
  elseif(month LESS 2)
    math(EXPR year "${CMAKE_MATCH_3} - 1")
    math(EXPR month "${month} + 10")
  else()
    set(year ${CMAKE_MATCH_3})
    math(EXPR month "${month} - 2")
  endif()
  math(EXPR seconds
    "((${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
       + (153 * ${month} + 2) / 5 + ${CMAKE_MATCH_1} - 1 - 719468) * 24
      + ${CMAKE_MATCH_4}) * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}
     - (${CMAKE_MATCH_7}1) * (${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  set(${result} ${seconds} PARENT_SCOPE)
endfunction()
