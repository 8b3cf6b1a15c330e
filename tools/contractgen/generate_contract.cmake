# The build step that turns a contract's description files into C++ (contractgen).

# zelna_generate_contract(OUT_VAR NAMESPACE ns DESCRIPTION text HEADER name FILES files...
#                         [SHARES ns...]):
# generates NAME.cpp into the current binary folder and NAME.h, included as the folder's own header
# ("services/cargo/NAME.h"), into the folder's root of generated headers (zelna_folder_headers
# gives it to the folder's target); OUT_VAR gets both paths. SHARES names contracts generated
# before (by their NAMESPACE, in the order their sharing needs) whose types the description files
# may declare `shared`.
function(zelna_generate_contract out_var)
  cmake_parse_arguments(ARG "" "NAMESPACE;DESCRIPTION;HEADER" "FILES;SHARES" ${ARGN})
  file(RELATIVE_PATH include_dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(generated_root ${CMAKE_CURRENT_BINARY_DIR}/generated-headers)
  set_property(DIRECTORY PROPERTY ZELNA_GENERATED_HEADERS ${generated_root})
  file(MAKE_DIRECTORY ${generated_root}/${include_dir})
  set(header ${generated_root}/${include_dir}/${ARG_HEADER}.h)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${ARG_HEADER}.cpp)
  list(TRANSFORM ARG_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL PROPERTY ZELNA_CONTRACT_FILES_${ARG_NAMESPACE} ${ARG_FILES})
  set(shared_args)
  set(shared_files)
  foreach(name IN LISTS ARG_SHARES)
    get_property(files GLOBAL PROPERTY ZELNA_CONTRACT_FILES_${name})
    if(NOT files)
      message(FATAL_ERROR "contract ${ARG_NAMESPACE} shares from ${name}, which is not generated before it")
    endif()
    list(JOIN files "," joined)
    list(APPEND shared_args --shared ${joined})
    list(APPEND shared_files ${files})
  endforeach()
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND contractgen --namespace ${ARG_NAMESPACE} --description ${ARG_DESCRIPTION}
            --include ${include_dir}/${ARG_HEADER}.h --header ${header} --source ${source}
            ${shared_args} ${ARG_FILES}
    DEPENDS contractgen ${ARG_FILES} ${shared_files}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Generating the ${ARG_NAMESPACE} contract"
    VERBATIM)
  set(${out_var} ${header} ${source} PARENT_SCOPE)
endfunction()
