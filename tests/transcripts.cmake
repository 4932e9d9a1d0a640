# Makes the copies of the transcripts that the tests play, from
# sessions/ as it is when the tests run: the expected output's
# @PROJECT_VERSION@, @RUXO_MAKER@ and @RUXO_CONTACT_EMAIL@ filled in with
# the build's, and with CRLF=ON every line feed turned into CR LF.
#
#   cmake -DSESSIONS=dir -DPLAYED=dir -DPROJECT_VERSION=... -DRUXO_MAKER=...
#         -DRUXO_CONTACT_EMAIL=... [-DCRLF=ON] -P transcripts.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PLAYED})
file(GLOB transcripts ${SESSIONS}/*.in ${SESSIONS}/*.out)
foreach(transcript ${transcripts})
  file(READ ${transcript} text)
  string(CONFIGURE "${text}" text @ONLY)
  if(CRLF)
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  get_filename_component(name ${transcript} NAME)
  file(WRITE ${PLAYED}/${name} "${text}")
endforeach()
