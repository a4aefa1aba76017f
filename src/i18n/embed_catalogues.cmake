# embed_catalogues.cmake - writes the compiled catalogues into a C++ source file.
#
#   cmake -DOUTPUT=catalogues.cpp -DCATALOGUES="en=/path/en.mo|de=/path/de.mo" -P embed_catalogues.cmake
#
# The file defines kEmbeddedCatalogues (embedded_catalogues.h); it is replaced only when its
# contents change, so an unchanged catalogue rebuilds nothing.
set(_text "// Written by embed_catalogues.cmake from the po/*.po files; do not edit.\n")
string(APPEND _text "#include \"i18n/embedded_catalogues.h\"\n\nnamespace {\n")
set(_table "")
set(_count 0)
string(REPLACE "|" ";" _entries "${CATALOGUES}")
foreach(entry IN LISTS _entries)
    string(REPLACE "=" ";" _parts "${entry}")
    list(GET _parts 0 _language)
    list(GET _parts 1 _file)
    file(READ "${_file}" _hex HEX)
    string(LENGTH "${_hex}" _digits)
    math(EXPR _size "${_digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
    # Twenty bytes a line.
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n    " _bytes "${_bytes}")
    string(APPEND _text "const unsigned char k_${_language}[] = {\n    ${_bytes}\n};\n")
    string(APPEND _table "    {\"${_language}\", k_${_language}, ${_size}},\n")
    math(EXPR _count "${_count} + 1")
endforeach()
string(APPEND _text "} // namespace\n\n")
if(_count EQUAL 0)
    # An array may not be empty: one entry that no lookup ever reaches.
    string(APPEND _text "const EmbeddedCatalogue kEmbeddedCatalogues[] = {{\"\", nullptr, 0}};\n")
else()
    string(APPEND _text "const EmbeddedCatalogue kEmbeddedCatalogues[] = {\n${_table}};\n")
endif()
string(APPEND _text "const std::size_t kEmbeddedCatalogueCount = ${_count};\n")

set(_old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" _old)
endif()
if(NOT _old STREQUAL _text)
    file(WRITE "${OUTPUT}" "${_text}")
endif()
