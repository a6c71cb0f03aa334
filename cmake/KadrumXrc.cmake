# kadrum_xrc(TARGET FUNCTION): compiles the dialog layouts xrc/*.xrc of the
# current folder into the target with wxrc, as one function FUNCTION() that
# puts them into wx's resource store; nothing is looked up on disk at run time.
find_program(KADRUM_WXRC wxrc HINTS ${wxWidgets_wxrc_EXECUTABLE} REQUIRED)

function(kadrum_xrc target function)
  file(GLOB layouts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/xrc/*.xrc)
  list(SORT layouts)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${KADRUM_WXRC} --cpp-code --function=${function} --output=${output} ${layouts}
    DEPENDS ${layouts}
    COMMENT "Compiling the dialog layouts of ${target}"
    VERBATIM)
  # The generated file is not ours: no warnings from it.
  set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS "-w")
  target_sources(${target} PRIVATE ${output})
endfunction()
