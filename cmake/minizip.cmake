# minizip is compiled from the unpacked Debian source package (tools/deps.sh)
# and linked statically with zlib: the mingw one for Windows, the machine's
# own for the native build.
find_library(ZLIB_STATIC NAMES libz.a REQUIRED)
find_path(ZLIB_INCLUDE NAMES zlib.h REQUIRED)

if(NOT EXISTS "${MINIZIP_SOURCE_DIR}/unzip.c")
    message(FATAL_ERROR "minizip sources missing in ${MINIZIP_SOURCE_DIR}: run tools/deps.sh")
endif()

# unzip.c reads the zip64 sizes and offsets only where unsigned long has 32
# bits (cmake/minizip-zip64.patch says why): a patched copy in the build
# folder is compiled instead, and the unpacked sources stay as Debian ships
# them. The patch must apply exactly; a changed source package stops here.
set(MINIZIP_PATCH "${CMAKE_SOURCE_DIR}/cmake/minizip-zip64.patch")
set(MINIZIP_PATCHED_DIR "${CMAKE_BINARY_DIR}/minizip")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${MINIZIP_SOURCE_DIR}/unzip.c" "${MINIZIP_PATCH}")
find_program(PATCH_PROGRAM patch REQUIRED)
file(MAKE_DIRECTORY "${MINIZIP_PATCHED_DIR}")
execute_process(
    COMMAND "${PATCH_PROGRAM}" --quiet --force --fuzz=0 --no-backup-if-mismatch --reject-file=-
            --output=${MINIZIP_PATCHED_DIR}/unzip.c.new "${MINIZIP_SOURCE_DIR}/unzip.c" "${MINIZIP_PATCH}"
    RESULT_VARIABLE patch_result
    OUTPUT_VARIABLE patch_output
    ERROR_VARIABLE patch_output)
if(NOT patch_result EQUAL 0)
    message(FATAL_ERROR "cmake/minizip-zip64.patch does not apply to ${MINIZIP_SOURCE_DIR}/unzip.c:\n${patch_output}")
endif()
# Copied only when it changed, so that a new configuration rebuilds nothing.
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${MINIZIP_PATCHED_DIR}/unzip.c.new"
                        "${MINIZIP_PATCHED_DIR}/unzip.c")
file(REMOVE "${MINIZIP_PATCHED_DIR}/unzip.c.new")
set(MINIZIP_SOURCES "${MINIZIP_PATCHED_DIR}/unzip.c" "${MINIZIP_SOURCE_DIR}/ioapi.c")

add_library(minizip STATIC ${MINIZIP_SOURCES})
target_include_directories(minizip SYSTEM PUBLIC "${MINIZIP_SOURCE_DIR}" "${ZLIB_INCLUDE}")
target_compile_options(minizip PRIVATE -w)
# On the path of every byte installed: built for speed where the programs are
# built for size.
if(WIN32)
    target_compile_options(minizip PRIVATE $<$<CONFIG:Release>:-O2>)
endif()
target_link_libraries(minizip PUBLIC "${ZLIB_STATIC}")
