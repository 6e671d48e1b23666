# Writes the table of the note pictures' names (builtinpictures.h) as C++
# source, each named after its file; the pictures themselves go into the
# page, not the program.
#   cmake -DOUTPUT=notepictures.cpp -DPICTURES="a.jpg;b@2x.jpg" -P embedpictures.cmake
set(_source "// The note pictures' names, generated from the committed JPEGs by embedpictures.cmake.\n")
string(APPEND _source "#include \"builtinpictures.h\"\n\nnamespace {\n\n")
set(_table "")
foreach(picture IN LISTS PICTURES)
    get_filename_component(_last "${picture}" NAME)
    string(REGEX REPLACE "\\.jpg$" "" _name "${_last}")
    string(APPEND _table "    \"${_name}\",\n")
endforeach()
string(APPEND _source "constexpr std::string_view pictures[] = {\n${_table}};\n\n} // namespace\n\n")
string(APPEND _source "std::span<const std::string_view> builtinpictures::names() { return pictures; }\n")
file(WRITE "${OUTPUT}.new" "${_source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
