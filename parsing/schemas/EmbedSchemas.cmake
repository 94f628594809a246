# Writes a C++ source that holds each schema text of this directory as one constant
# NUL-terminated raw string literal behind its accessor function.
# Called at build time with -DSCHEMA_DIR=<this directory> -DOUTPUT=<generated .cpp>.
set(accessors
  getTransferHeaderSchema th000008_extern.xsd
  getNutzdatenHeaderSchema ndh000010_extern.xsd
  getHeaderBasisSchema headerbasis000002.xsd
  getDatenabholungSchema datenabholung_4.xsd
  getDatenabholungRootSchema datenabholung_root.xsd)

set(text "// Generated from parsing/schemas/*.xsd at build time; edit the .xsd files instead.\n")
string(APPEND text "#include \"parsing/schemas/EmbeddedSchemas.h\"\n\nnamespace vuko {\nnamespace xml {\n")
list(LENGTH accessors count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET accessors ${i} function)
  list(GET accessors ${j} file)
  file(READ "${SCHEMA_DIR}/${file}" schema)
  string(FIND "${schema}" ")VUKOXSD\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the raw-string delimiter")
  endif()
  string(APPEND text "\nconst char* ${function}() {\n    static const char text[] = R\"VUKOXSD(${schema})VUKOXSD\";\n    return text;\n}\n")
endforeach()
string(APPEND text "\n}  // namespace xml\n}  // namespace vuko\n")

# Rewrite only when the text changed, so that an unchanged schema set compiles nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
