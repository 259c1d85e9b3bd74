# Writes OUTPUT, a C++ source holding the bytes of each picture in INPUT_DIR named in PICTURES
# (a comma-separated list of file names) as constant data, and the table that names them.
# Run by the build: cmake -DINPUT_DIR=... -DOUTPUT=... -DPICTURES=a.png,b.jpg -P embed_pictures.cmake
string(REPLACE "," ";" pictures "${PICTURES}")
set(arrays "")
set(table "")
foreach(file IN LISTS pictures)
  get_filename_component(name "${file}" NAME_WE)
  file(READ "${INPUT_DIR}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
  string(APPEND arrays "// ${file}\nconst unsigned char k_${name}[${size}] = {\n  ${bytes}\n};\n\n")
  string(APPEND table "  {\"${name}\", k_${name}, ${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from resources/pictures by embed_pictures.cmake; do not edit.\n"
  "#include \"resources/builtin_pictures.h\"\n\nnamespace zelvor {\nnamespace {\n\n${arrays}}  // namespace\n\n"
  "const BuiltinPicture kBuiltinPictures[] = {\n${table}};\n"
  "const size_t kBuiltinPictureCount = sizeof kBuiltinPictures / sizeof kBuiltinPictures[0];\n\n"
  "}  // namespace zelvor\n")
# Only touch the output when it changed, so that nothing is rebuilt needlessly.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
