# Every folder of the programs is a layer: a library that sees its own folder
# and the folders of the layers it stands on, and nothing else. Files include
# each other by their path from the top of the tree ("base/text/Path.h"), and
# each layer gets an include root of its own that holds links to just the
# folders it sees, so an include against the direction does not compile.
# (An include that climbs with "../" would escape the root: the format check
# refuses those.)
#
#     code_layer(base_script FOLDER base/script ON base_text base_log)
#
# FOLDER is the layer's own folder, relative to the top of the tree; ON names
# the layers below it, whose folders it sees too and which it links. SEES
# names layers below it whose folders it sees without linking them: for a
# program that compiles the few of their sources it needs with options of its
# own (setup/launcher).
function(code_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "FOLDER" "ON;SEES")
    set(folders ${LAYER_FOLDER})
    foreach(lower IN LISTS LAYER_ON LAYER_SEES)
        get_target_property(seen ${lower} LAYER_FOLDERS)
        list(APPEND folders ${seen})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set_target_properties(${target} PROPERTIES LAYER_FOLDERS "${folders}")

    # Made anew at every configuration, so that a folder the layer no longer
    # stands on is gone from it.
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${root})
    foreach(folder IN LISTS folders)
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    # What the layer is and sees, for tools/check-layers.py: its own folder
    # first, then the others.
    list(REMOVE_ITEM folders ${LAYER_FOLDER})
    string(REPLACE ";" "\n" seen_lines "${LAYER_FOLDER};${folders}")
    file(WRITE ${CMAKE_BINARY_DIR}/layers/${target}.layer "${seen_lines}\n")
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${LAYER_ON})
    target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
endfunction()

# A program or test program built on a layer: it sees what the layer sees.
function(code_on_layer target layer)
    target_link_libraries(${target} PRIVATE ${layer})
    target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
endfunction()
