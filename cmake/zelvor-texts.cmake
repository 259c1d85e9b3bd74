# How the program's texts are compiled; included by the main build and by fuzz/.
#
# Sources are UTF-8; every narrow literal of the program is GBK (code page 936) in the binary,
# as the service and the window layer expect. Wide literals stay UTF-16. GCC converts them
# (-fexec-charset=GBK); clang cannot (it only knows UTF-8), so the libraries that clang also
# builds (protocol, service) keep all their GBK texts in one file each, and under clang that
# file alone is compiled by g++: it holds data and no code, so nothing is lost by leaving it
# out of clang's instrumentation.

function(zelvor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

set(ZELVOR_GBK_FLAGS -finput-charset=UTF-8 -fexec-charset=GBK)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Every source of the target.
  function(zelvor_gbk_texts target)
    target_compile_options(${target} PRIVATE ${ZELVOR_GBK_FLAGS})
  endfunction()

  # The one text file of a target that clang builds too.
  function(zelvor_gbk_text_file target file)
    set_property(SOURCE ${file} APPEND PROPERTY COMPILE_OPTIONS ${ZELVOR_GBK_FLAGS})
  endfunction()
else()
  function(zelvor_gbk_texts target)
    message(FATAL_ERROR "${target}: ${CMAKE_CXX_COMPILER_ID} cannot write GBK texts; keep "
                        "them in one file named by zelvor_gbk_text_file")
  endfunction()

  find_program(ZELVOR_GBK_CXX NAMES g++ REQUIRED)
  function(zelvor_gbk_text_file target file)
    get_filename_component(source ${file} ABSOLUTE)
    get_filename_component(stem ${file} NAME_WE)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${stem}.gbk.o)
    add_custom_command(
      OUTPUT ${object}
      COMMAND ${ZELVOR_GBK_CXX} -std=c++17 -O2 -fPIC ${ZELVOR_GBK_FLAGS}
              "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
              -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Compiling the GBK texts ${file} with g++"
      COMMAND_EXPAND_LISTS VERBATIM)
    set_property(SOURCE ${file} PROPERTY HEADER_FILE_ONLY TRUE)
    target_sources(${target} PRIVATE ${object})
  endfunction()
endif()
