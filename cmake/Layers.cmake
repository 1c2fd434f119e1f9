# Each layer of the programs is a library that sees its own folders and those
# of the layers below it, and nothing above: it gets an include root of its
# own, holding links to just those folders, so an include against the
# direction does not compile. Folders are named relative to the calling
# CMakeLists.txt, or by their full path; each link is named after the folder.
function(setup_layer target)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        get_filename_component(source ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(name ${source} NAME)
        if(NOT EXISTS ${root}/${name})
            file(CREATE_LINK ${source} ${root}/${name} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
    target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
endfunction()
