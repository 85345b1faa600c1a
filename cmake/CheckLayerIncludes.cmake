# cmake -DQM_LAYER_TABLE=<table> -DQM_SOURCE_ROOT=<src> -P CheckLayerIncludes.cmake
# Fails, naming each file and line, when a source of a layer includes "<folder>/..." from a layer it may not
# use. The table (QM_LAYERS, QM_BELOW_<layer>) is written by qm_check_layers in cmake/Layers.cmake.
cmake_minimum_required(VERSION 3.25)
include(${QM_LAYER_TABLE})
set(faults "")
foreach(layer IN LISTS QM_LAYERS)
    file(GLOB sources ${QM_SOURCE_ROOT}/${layer}/*.cpp ${QM_SOURCE_ROOT}/${layer}/*.h)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z_]+)/.*$" "\\1" folder "${line}")
            if(folder IN_LIST QM_LAYERS AND NOT folder STREQUAL layer AND NOT folder IN_LIST QM_BELOW_${layer})
                file(RELATIVE_PATH name ${QM_SOURCE_ROOT} ${source})
                string(APPEND faults "  src/${name}: ${line} (${layer} may use: ${QM_BELOW_${layer}})\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "A layer includes a header from a layer above it or beside it:\n${faults}"
                        "Move the code down a layer, or declare the use in the top CMakeLists.txt.")
endif()
