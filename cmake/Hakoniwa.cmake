# Libraries depend one way: platform <- common <- tools and programs <- hub. A library's layer
# comes from the folder that defines it; linking a library of a higher layer fails the build.
function(hk_layer_of_folder out folder)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${folder}")
  if(rel MATCHES "^platform(/|$)")
    set(${out} 0 PARENT_SCOPE)
  elseif(rel MATCHES "^common(/|$)")
    set(${out} 1 PARENT_SCOPE)
  elseif(rel MATCHES "^hub(/|$)")
    set(${out} 3 PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()

function(hk_layer_of_library out lib)
  if(lib MATCHES "^platform_")
    set(${out} 0 PARENT_SCOPE)
  elseif(lib MATCHES "^common_")
    set(${out} 1 PARENT_SCOPE)
  elseif(lib MATCHES "^hub_")
    set(${out} 3 PARENT_SCOPE)
  elseif(lib MATCHES "^(Qt6::|-)")
    set(${out} -1 PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()

function(hk_check_layers name)
  hk_layer_of_folder(own "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(lib IN LISTS ARGN)
    hk_layer_of_library(layer "${lib}")
    if(layer GREATER own)
      message(FATAL_ERROR "${name} must not link ${lib}: libraries depend one way, "
                          "platform <- common <- tools and programs <- hub")
    endif()
  endforeach()
endfunction()

# hk_core_library(name SOURCES ... LIBS ...): a GUI-free static library that may link Qt Core
# and other core libraries only.
function(hk_core_library name)
  cmake_parse_arguments(HK "" "" "SOURCES;LIBS" ${ARGN})
  foreach(lib IN LISTS HK_LIBS)
    if(NOT (lib STREQUAL "Qt6::Core" OR lib MATCHES "_core$"))
      message(FATAL_ERROR "${name} is a core library: it may link Qt6::Core and *_core libraries only, not ${lib}")
    endif()
  endforeach()
  hk_check_layers(${name} ${HK_LIBS})
  add_library(${name} STATIC ${HK_SOURCES})
  target_link_libraries(${name} PUBLIC Qt6::Core ${HK_LIBS})
endfunction()

# hk_ui_library(name SOURCES ... LIBS ...): windows and widgets on top of a core library.
function(hk_ui_library name)
  cmake_parse_arguments(HK "" "" "SOURCES;LIBS" ${ARGN})
  hk_check_layers(${name} ${HK_LIBS})
  add_library(${name} STATIC ${HK_SOURCES})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${HK_LIBS})
endfunction()

# Installed, the program folder is one private folder; /usr/bin gets a link to the hub only,
# since the other programs want the hub's launch words.
set(HAKONIWA_INSTALL_PROGRAM_DIR "lib/hakoniwa")

# hk_program(name LIBS ...): an executable whose own source is its main.cpp alone, installed into
# the program folder.
function(hk_program name)
  cmake_parse_arguments(HK "" "" "LIBS" ${ARGN})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${HK_LIBS})
  install(TARGETS ${name} RUNTIME DESTINATION "${HAKONIWA_INSTALL_PROGRAM_DIR}")
  set_property(GLOBAL APPEND PROPERTY HAKONIWA_PROGRAMS ${name})
endfunction()

# hk_tests(LIBS ...): one QtTest executable per tst_*.cpp of the calling folder, registered with CTest.
# Tests run on Qt's offscreen platform, in C.UTF-8, with a data folder of their own.
# PLATFORM x11 runs the folder's tests on the real X server the test command provides (xvfb-run)
# instead of Qt's offscreen platform.
function(hk_tests)
  cmake_parse_arguments(HK "" "PLATFORM" "LIBS;LABELS" ${ARGN})
  set(qpa "offscreen")
  if(HK_PLATFORM STREQUAL "x11")
    set(qpa "xcb")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(src IN LISTS sources)
    get_filename_component(base "${src}" NAME_WE)
    set(target "${base}")
    add_executable(${target} "${src}")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_link_libraries(${target} PRIVATE Qt6::Test test_support ${HK_LIBS})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=${qpa};LANG=C.UTF-8;LC_ALL=C.UTF-8;HAKONIWA_BIN=${HAKONIWA_BIN_DIR};HAKONIWA_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots"
      LABELS "${HK_LABELS}")
    if(HK_PLATFORM STREQUAL "x11")
      # Without an X server the test exits with 77 and counts as skipped. They share one X server
      # (pointer, focus, key grabs, a window manager some start), so they run one at a time.
      set_tests_properties(${target} PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK x_server)
    endif()
  endforeach()
endfunction()
