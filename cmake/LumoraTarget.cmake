# Strict, quiet compiles for the project's own code.
function(lumora_strict target)
  # GCC 12 reports false "maybe uninitialized" warnings on std::variant at -O2.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
endfunction()

# The include root of a source folder, in the build tree: <root>/<prefix>/
# holds a link to each header of the folder (not of its subfolders), where
# the prefix is the folder's path without common/, lumora/, tools/ or tests/
# (common/db -> db/, lumora/update/notice -> update/notice/). Code names a
# header with its folder ("db/connection.h") and finds only the folders whose
# roots its target gets. Sets <var> to the root.
function(lumora_include_root var folder)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  string(REGEX REPLACE "^(common|lumora|tools|tests)/(.)" "\\2" prefix ${rel})
  string(REPLACE "/" "_" root_name ${rel})
  set(root ${CMAKE_BINARY_DIR}/include/${root_name})
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  # Made again at each configuration, so a removed header is gone here too.
  file(REMOVE_RECURSE ${root}/${prefix})
  file(MAKE_DIRECTORY ${root}/${prefix})
  foreach(header IN LISTS headers)
    get_filename_component(header_name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${prefix}/${header_name} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# A static library of one folder:
#   lumora_library(name SOURCES ... LINKS ... PUBLIC_LINKS ...)
# LINKS are the libraries its own code uses; PUBLIC_LINKS those its headers
# need, which its users then get too. Its users see its folder's headers
# through its include root, and no other folder's but those of PUBLIC_LINKS.
function(lumora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PUBLIC_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  lumora_include_root(root ${CMAKE_CURRENT_SOURCE_DIR})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} PUBLIC ${ARG_PUBLIC_LINKS})
  lumora_strict(${name})
endfunction()

# A test executable registered with CTest: lumora_test(name SOURCES ... LINKS ... [GUI])
# GUI tests run offscreen with the browser engine's sandbox off (root in CI).
function(lumora_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  lumora_strict(${name})
  target_compile_definitions(${name} PRIVATE LUMORA_PROGRAM_DIR="${LUMORA_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8"
          "QT_LOGGING_RULES=qt.webenginecontext.info=false;qt.qpa.*=false"
          "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu --disable-gpu-compositing")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(ARG_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui)
  endif()
endfunction()
