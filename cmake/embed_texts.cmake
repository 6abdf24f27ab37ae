# Turns the built-in text files under resources/ into one C++ source: each file
# becomes a character array and each group a table of {text, size} in file
# name order. Run as
#   cmake -DRESOURCES=<folder> -DOUTPUT=<file.cpp> -P embed_texts.cmake
# A group whose file count differs from the count the program expects stops
# the build, so a missing or extra preset cannot go unnoticed.
set(groups
    "consoleinit_texts|init/console-init-*.txt|8"
    "factory_channel|library/libchan.*|76"
    "factory_effects|library/libfx.*|54"
    "factory_routing|library/librout.*|4")

set(delimiter "r60text")
set(arrays "")
set(tables "")
foreach(group IN LISTS groups)
    string(REPLACE "|" ";" fields "${group}")
    list(GET fields 0 table)
    list(GET fields 1 pattern)
    list(GET fields 2 expected)
    file(GLOB files "${RESOURCES}/${pattern}")
    list(SORT files)
    list(LENGTH files count)
    if(NOT count EQUAL expected)
        message(FATAL_ERROR "${table}: ${count} files match ${pattern}, ${expected} expected")
    endif()
    set(entries "")
    set(n 0)
    foreach(file IN LISTS files)
        file(READ "${file}" content)
        string(FIND "${content}" ")${delimiter}\"" clash)
        if(NOT clash EQUAL -1)
            message(FATAL_ERROR "${file} holds the embedding delimiter")
        endif()
        string(APPEND arrays "const char ${table}_${n}[] = R\"${delimiter}(${content})${delimiter}\";\n")
        string(APPEND entries "    { ${table}_${n}, static_cast<int>(sizeof ${table}_${n}) - 1 },\n")
        math(EXPR n "${n} + 1")
    endforeach()
    string(APPEND tables "const Tbuiltintext ${table}[${expected}] = {\n${entries}};\n\n")
endforeach()

set(source "// Generated from resources/ at build time; edit the resources, not this file.\n")
string(APPEND source "#include \"model/builtin.h\"\n\nnamespace\n{\n${arrays}} // namespace\n\n${tables}")
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
