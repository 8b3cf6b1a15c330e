# Helpers shared by the folders' CMakeLists: the project's options, the folders' include roots, the
# module library's pieces, tests, benchmarks and fuzz targets.
include(GoogleTest)

# The options every target of the project compiles and links with: warnings are errors, and a
# sanitizer or fuzz build instruments everything.
add_library(zelna_options INTERFACE)
target_compile_options(zelna_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
if(ZELNA_SANITIZE OR ZELNA_FUZZ)
  target_compile_options(zelna_options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zelna_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZELNA_FUZZ)
  target_compile_options(zelna_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Every target made after this line, in any folder, links them.
link_libraries(zelna_options)

# Sources include headers by their path from the repository root ("platform/oracle/server.h"), and
# a target sees only the headers of its own folder and of the targets it links. Each folder has its
# include root in the build tree (source-headers/ in the folder's build folder) that holds the
# folder by that path, and nothing else.

# zelna_include_root(VAR [TREE]): makes the current folder's include root and sets VAR to it. The
# root holds links to the folder's own headers (a header added later is linked when the build
# notices it), or with TREE one link to the whole folder, its sub-folders with it.
function(zelna_include_root var)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/source-headers)
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if("${ARGN}" STREQUAL "TREE")
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB linked RELATIVE ${root}/${folder} ${root}/${folder}/*.h)
    foreach(header IN LISTS linked)
      if(NOT header IN_LIST headers)
        file(REMOVE ${root}/${folder}/${header})
      endif()
    endforeach()
    foreach(header IN LISTS headers)
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  endif()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# zelna_folder_headers(TARGET): TARGET and whoever links it include the current folder's headers,
# those generated into the folder's build folder (zelna_generate_contract) with them.
function(zelna_folder_headers target)
  zelna_include_root(root)
  get_property(generated DIRECTORY PROPERTY ZELNA_GENERATED_HEADERS)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root} ${generated})
  else()
    target_include_directories(${target} PUBLIC ${root} ${generated})
  endif()
endfunction()

# zelna_module_piece(TARGET ...): pieces linked into the module library. Their symbols stay
# inside it (hidden visibility, inline functions and their statics too, no unique symbols that
# would keep the library in the process), so that a host can unload the library and load it again.
function(zelna_module_piece)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  endforeach()
endfunction()

# The main of every test executable: the process locale comes from the environment.
add_library(zelna_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
target_link_libraries(zelna_test_main PUBLIC GTest::gtest)

# zelna_add_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, each test case a ctest
# test, run on Qt's offscreen platform under the users' Brazilian locale from the build folder.
function(zelna_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock zelna_test_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # Listing the tests of a large executable on a loaded machine takes longer than the default 5 s.
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # One value per property: gtest_discover_tests cuts a list value into separate words.
    PROPERTIES ENVIRONMENT "LC_ALL=pt_BR.UTF-8"
               ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
endfunction()

# zelna_add_benchmark(NAME SOURCES ... LIBS ...): one Google Benchmark executable (never run by ctest).
function(zelna_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zelna_add_fuzz_target(NAME SOURCES ... LIBS ...): one libFuzzer executable, built only with
# ZELNA_FUZZ (never run by ctest). Other builds compile its sources as objects, so that they keep
# compiling and clang-tidy finds them in the compile commands.
function(zelna_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZELNA_FUZZ)
    add_library(${name}_objects OBJECT ${ARG_SOURCES})
    target_link_libraries(${name}_objects PRIVATE ${ARG_LIBS})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Adds every sub-folder of the current folder that holds a CMakeLists.txt.
function(zelna_add_subfolders)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(file IN LISTS lists)
    get_filename_component(dir ${file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
