# minizip is compiled from the unpacked Debian source package (tools/deps.sh)
# and linked statically with zlib: the mingw one for Windows, the machine's
# own for the native build.
find_library(ZLIB_STATIC NAMES libz.a REQUIRED)
find_path(ZLIB_INCLUDE NAMES zlib.h REQUIRED)

if(NOT EXISTS "${MINIZIP_SOURCE_DIR}/unzip.c")
    message(FATAL_ERROR "minizip sources missing in ${MINIZIP_SOURCE_DIR}: run tools/deps.sh")
endif()

add_library(minizip STATIC "${MINIZIP_SOURCE_DIR}/unzip.c" "${MINIZIP_SOURCE_DIR}/ioapi.c")
target_include_directories(minizip SYSTEM PUBLIC "${MINIZIP_SOURCE_DIR}" "${ZLIB_INCLUDE}")
target_compile_options(minizip PRIVATE -w)
target_link_libraries(minizip PUBLIC "${ZLIB_STATIC}")
