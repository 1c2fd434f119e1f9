# A small Windows program in one thread that throws nothing: without
# exceptions and their tables, and with plain static locals, it needs nothing
# of the C++ library, so it links without it and without the C runtime's
# start-up code, starting at its own entry point (a C function of that
# name). A library function that creeps in fails the link instead of adding
# its weight; a warning of the link, such as an entry point it cannot find,
# fails it too. What remains is the system's DLLs, memset and memcpy from
# msvcrt.dll for the compiler's copies and fills, and libgcc for the 64-bit
# arithmetic of the 32-bit build, linked after the libraries given.
function(program_without_runtime target entry)
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # Unwind tables serve only exceptions and debuggers on i686; on
        # x86_64 the system itself unwinds through every function that calls
        # another by them, so they stay there.
        target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables)
        set(entry _${entry}) # C names take an underscore on i686
    endif()
    target_link_options(${target} PRIVATE -nostdlib -Wl,-e,${entry} -Wl,--fatal-warnings)
    target_link_libraries(${target} PRIVATE ${ARGN} msvcrt gcc)
endfunction()
