# The editor's layers: each folder of src/ is one static library, qm_<folder>, that may use only the layers
# declared below it which it names, and what those use in turn. The build holds the direction twice:
# configuration fails when a layer links a layer it may not use (wherever that link is added), and the
# check_layers step of every build fails when a layer's source includes a header from such a folder.

# qm_layer(<folder> [USES <folder>...] [QT <Qt target>...]): the library of src/<folder> (without a
# program's main.cpp), linking the layers it uses and the Qt modules it needs. Declare lower layers first.
function(qm_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES;QT")
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
                                        ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(qm_${folder} STATIC ${sources})
    target_include_directories(qm_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(below "")
    set(uses "")
    foreach(used IN LISTS ARG_USES)
        if(NOT TARGET qm_${used})
            message(FATAL_ERROR "The layer ${folder} uses ${used}, which is not declared below it")
        endif()
        get_property(used_below TARGET qm_${used} PROPERTY QM_BELOW)
        list(APPEND below ${used} ${used_below})
        list(APPEND uses qm_${used})
    endforeach()
    list(REMOVE_DUPLICATES below)
    set_property(TARGET qm_${folder} PROPERTY QM_BELOW "${below}")
    target_link_libraries(qm_${folder} PUBLIC ${uses} ${ARG_QT})
    set_property(GLOBAL APPEND PROPERTY QM_LAYERS ${folder})
    set_property(GLOBAL APPEND PROPERTY QM_LAYER_SOURCES ${sources})
endfunction()

# Call once every target is declared: checks every layer's links, and adds the build step that checks the
# includes (cmake/CheckLayerIncludes.cmake, which reads the table written here).
function(qm_check_layers)
    get_property(layers GLOBAL PROPERTY QM_LAYERS)
    set(table "set(QM_LAYERS ${layers})\n")
    foreach(layer IN LISTS layers)
        get_property(below TARGET qm_${layer} PROPERTY QM_BELOW)
        get_property(links TARGET qm_${layer} PROPERTY LINK_LIBRARIES)
        get_property(interface TARGET qm_${layer} PROPERTY INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            string(REGEX REPLACE "^qm_" "" linked "${link}")
            if(NOT link STREQUAL linked AND linked IN_LIST layers AND NOT linked IN_LIST below)
                message(FATAL_ERROR "qm_${layer} links ${link}, which is not a layer below it that it uses "
                                    "(it may use: ${below}); see cmake/Layers.cmake")
            endif()
        endforeach()
        string(APPEND table "set(QM_BELOW_${layer} ${below})\n")
    endforeach()
    set(table_file ${PROJECT_BINARY_DIR}/layers/LayerTable.cmake)
    file(WRITE ${table_file} "${table}")
    get_property(sources GLOBAL PROPERTY QM_LAYER_SOURCES)
    set(stamp ${PROJECT_BINARY_DIR}/layers/includes-checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DQM_LAYER_TABLE=${table_file} -DQM_SOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${table_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
        COMMENT "Checking that every layer includes only the layers below it")
    add_custom_target(check_layers ALL DEPENDS ${stamp})
    foreach(layer IN LISTS layers)
        add_dependencies(qm_${layer} check_layers)
    endforeach()
endfunction()
