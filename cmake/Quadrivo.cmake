# quadrivo_library(NAME [DEPS lib...]): a static library of the .cpp files of the
# current folder (not of its subfolders); an interface library while it has none.
function(quadrivo_library name)
  cmake_parse_arguments(QL "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${QL_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${QL_DEPS})
  endif()
endfunction()

# The platform backend that a real program links: the seam is chosen at link time.
if(WIN32)
  set(QUADRIVO_NATIVE_BACKEND platform_win32)
else()
  set(QUADRIVO_NATIVE_BACKEND platform_posix)
endif()
