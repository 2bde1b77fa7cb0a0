# Shared build settings and helpers of the OMBRIVO project.

include(GenerateExportHeader)

add_compile_options(-Wall -Wextra -Wpedantic
  # Keep the order and precision of floating-point operations exactly as written.
  -ffp-contract=off -fno-fast-math)
# nlohmann's implicit conversions hide kind errors; every conversion is explicit.
add_compile_definitions(JSON_USE_IMPLICIT_CONVERSIONS=0)

if(OMBRIVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# ThreadSanitizer sees only what is built with it; Qt is not, so it goes with OMBRIVO_BUILD_UI=OFF.
if(OMBRIVO_SANITIZE_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# ombrivo_shared_library(<name> SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
# A shared library ombrivo_<name> with the alias ombrivo::<name>, the include root app/
# (and the repository root for utils/), an export header <name>/<name>_export.h
# defining OMBRIVO_<NAME>_EXPORT, and its installation into lib/.
function(ombrivo_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  set(target ombrivo_${name})
  add_library(${target} SHARED ${ARG_SOURCES})
  add_library(ombrivo::${name} ALIAS ${target})
  string(TOUPPER ${name} upper)
  generate_export_header(${target}
    BASE_NAME OMBRIVO_${upper}
    EXPORT_FILE_NAME ${PROJECT_BINARY_DIR}/generated/${name}/${name}_export.h)
  target_include_directories(${target} PUBLIC
    ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # Installed beside the others in lib/, where each finds the ones it links.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION lib)
endfunction()

# ombrivo_add_test(<name> SOURCES ... [LIBS ...] [QT])
# A GoogleTest program. Without QT it links gtest_main; with QT it links the test main
# that owns a QApplication on the offscreen platform. Tests are discovered when ctest
# runs, so building never starts a test program.
function(ombrivo_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE
    ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ombrivo_test_qt_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
include(GoogleTest)
