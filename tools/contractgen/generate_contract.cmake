# The build step that turns a contract's description files into C++ (contractgen).

# zelna_generate_contract(OUT_VAR NAMESPACE ns DESCRIPTION text HEADER name FILES files...):
# generates NAME.h and NAME.cpp into the current binary folder; OUT_VAR gets both paths.
function(zelna_generate_contract out_var)
  cmake_parse_arguments(ARG "" "NAMESPACE;DESCRIPTION;HEADER" "FILES" ${ARGN})
  file(RELATIVE_PATH include_dir ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set(header ${CMAKE_CURRENT_BINARY_DIR}/${ARG_HEADER}.h)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${ARG_HEADER}.cpp)
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND contractgen --namespace ${ARG_NAMESPACE} --description ${ARG_DESCRIPTION}
            --include ${include_dir}/${ARG_HEADER}.h --header ${header} --source ${source}
            ${ARG_FILES}
    DEPENDS contractgen ${ARG_FILES}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating the ${ARG_NAMESPACE} contract"
    VERBATIM)
  set(${out_var} ${header} ${source} PARENT_SCOPE)
endfunction()
