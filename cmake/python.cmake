# The one Python of the Windows build, found once for every script that
# runs under it: packaging/make-zip (zipfile), packaging/make-msi (libmsi's
# bindings, through gi) and the tests' Windows checks (pefile). It is the
# first python3 on the path that imports what this build's scripts need, so
# that a Python of another kind earlier on the path (a pyenv shim, say) is
# passed over.
set(python_imports "import zipfile, zlib;")
set(python_packages python3)
set(python_options "")
if(BUILD_TESTING)
  string(APPEND python_imports "import pefile;")
  list(APPEND python_packages python3-pefile)
  list(APPEND python_options -DBUILD_TESTING=OFF)
endif()
if(RUXO_MSI)
  string(APPEND python_imports "import gi; gi.require_version('Libmsi', '1.0');")
  list(APPEND python_packages python3-gi gir1.2-libmsi-1.0)
  list(APPEND python_options -DRUXO_MSI=OFF)
endif()

function(ruxo_python_imports result candidate)
  execute_process(COMMAND ${candidate} -c "${python_imports}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(RUXO_PYTHON NAMES python3 VALIDATOR ruxo_python_imports
  DOC "A Python that runs: ${python_imports}")
if(NOT RUXO_PYTHON)
  list(JOIN python_packages ", " python_packages)
  string(CONCAT fault "No python3 here runs '${python_imports}' (Debian packages "
    "${python_packages}): install them")
  if(python_options)
    list(JOIN python_options " and " python_options)
    string(APPEND fault ", or configure with ${python_options} to need python3 alone")
  endif()
  message(FATAL_ERROR "${fault}.")
endif()
