# Runs the string-table compiler over small sources: malformed lines must stop it with a
# message naming the file and the line, and leave no output; a good source must compile.
#   cmake -DCOMPILER=<ResourceCompiler> -DWORK_DIR=<scratch folder> -P CheckCompiler.cmake

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_rejected name content line fragment)
    set(source ${WORK_DIR}/${name}.strings)
    set(output ${WORK_DIR}/${name}.cpp)
    file(WRITE ${source} "${content}")
    execute_process(COMMAND ${COMPILER} ${source} ${output} RESULT_VARIABLE result ERROR_VARIABLE error)
    if(result EQUAL 0)
        message(SEND_ERROR "${name}: accepted")
    endif()
    string(FIND "${error}" "${source}:${line}: error: ${fragment}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${name}: expected '${source}:${line}: error: ${fragment}', got '${error}'")
    endif()
    if(EXISTS ${output})
        message(SEND_ERROR "${name}: wrote an output")
    endif()
endfunction()

expect_rejected(no_id "\"text\"\n" 1 "expected a string id")
expect_rejected(id_zero "0 \"text\"\n" 1 "string id out of range")
expect_rejected(id_too_large "# comment\n\n65536 \"text\"\n" 3 "string id out of range")
expect_rejected(no_blank "12\"text\"\n" 1 "expected a blank")
expect_rejected(no_quote "12 text\n" 1 "expected a quoted text")
expect_rejected(unterminated "1 \"ok\"\n2 \"open\n" 2 "unterminated text")
expect_rejected(trailing_backslash "2 \"open\\" 1 "unterminated text")
expect_rejected(unknown_escape "3 \"a\\qb\"\n" 1 "unknown escape \\q")
expect_rejected(after_quote "4 \"a\" b\n" 1 "unexpected characters after the closing quote")
expect_rejected(empty_text "5 \"\"\n" 1 "empty text")
expect_rejected(control_character "6 \"a\rb\"\n" 1 "control character")
string(ASCII 255 invalid_byte)
expect_rejected(bad_utf8 "7 \"a${invalid_byte}\"\n" 1 "the text is not valid UTF-8")
expect_rejected(duplicate "8 \"a\"\n9 \"b\"\n8 \"c\"\n" 3 "string id 8 already defined on line 1")

# Escapes, a non-ASCII letter, a character beyond 16 bits, a comment and CRLF line ends.
set(source ${WORK_DIR}/good.strings)
set(output ${WORK_DIR}/good.cpp)
file(WRITE ${source} "# test\r\n1 \"a\\n\\t\\\"\\\\µ😀\"\r\n\r\n  40   \"x\"  \r\n")
execute_process(COMMAND ${COMPILER} ${source} ${output} RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "good source rejected: ${error}")
endif()
file(READ ${output} generated)
foreach(expected
        "kStringBlock1[] = {\n    0x0000, 0x0008, 0x0061, 0x000A, 0x0009, 0x0022, 0x005C, 0x00B5, 0xD83D, 0xDE00, 0x0000,"
        "kStringBlock3[] = {\n    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0001, 0x0078, 0x0000,"
        "{6, nullptr, 1, nullptr, 0, kStringBlock1, sizeof(kStringBlock1)},\n    {6, nullptr, 3, nullptr, 0, kStringBlock3,")
    string(FIND "${generated}" "${expected}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "good source: missing '${expected}' in:\n${generated}")
    endif()
endforeach()

# A table of another image names its own register function and header.
set(output ${WORK_DIR}/named.cpp)
execute_process(COMMAND ${COMPILER} ${source} ${output} RegisterOtherResources other/OtherResources.h
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "named output rejected: ${error}")
endif()
file(READ ${output} generated)
foreach(expected "#include \"other/OtherResources.h\"" "kRegisteredAtLoad = (RegisterOtherResources(), true)"
        "void RegisterOtherResources()\n")
    string(FIND "${generated}" "${expected}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "named output: missing '${expected}' in:\n${generated}")
    endif()
endforeach()
string(FIND "${generated}" "RegisterModuleResources" at)
if(NOT at EQUAL -1)
    message(SEND_ERROR "named output still names RegisterModuleResources")
endif()

# Version sources: malformed lines are rejected like those of the string table.
set(strings ${WORK_DIR}/plain.strings)
file(WRITE ${strings} "1 \"a\"\n")

# A source of the kind that the compiler refuses: the file and the line in the error, and no output.
# `strings` is the string table to compile beside it, or - for none.
function(expect_source_rejected kind strings name content where fragment)
    set(source ${WORK_DIR}/${name}.${kind})
    set(output ${WORK_DIR}/${name}.cpp)
    file(WRITE ${source} "${content}")
    execute_process(COMMAND ${COMPILER} ${strings} ${output} --${kind} ${source}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    if(result EQUAL 0)
        message(SEND_ERROR "${name}: accepted")
    endif()
    string(FIND "${error}" "${source}${where}: error: ${fragment}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${name}: expected '${source}${where}: error: ${fragment}', got '${error}'")
    endif()
    if(EXISTS ${output})
        message(SEND_ERROR "${name}: wrote an output")
    endif()
endfunction()

expect_source_rejected(version ${strings} no_file_version "# nothing\nFileVersion \"1\"\n" "" "no file-version line")
expect_source_rejected(version ${strings} three_parts "file-version 1.2.3\n" ":1" "expected a version of four numbers")
expect_source_rejected(version ${strings} part_too_large "file-version 1.2.3.65536\n" ":1" "version part out of range")
expect_source_rejected(version ${strings} trailing_dot "file-version 1.2.3.4.\n" ":1" "unexpected characters after the version")
expect_source_rejected(version ${strings} twice "file-version 1.2.3.4\n\nfile-version 1.2.3.5\n" ":3"
                        "file-version already given on line 1")
expect_source_rejected(version ${strings} short_translation "file-version 1.2.3.4\ntranslation 409 04B0\n" ":2"
                        "expected a translation of two hex numbers")
expect_source_rejected(version ${strings} unknown_keyword "file-version 1.2.3.4\nfile-flags 3\n" ":2" "unknown line 'file-flags'")
expect_source_rejected(version ${strings} text_twice "file-version 1.2.3.4\nA \"x\"\nA \"y\"\n" ":3" "text A already defined on line 2")
expect_source_rejected(version ${strings} text_unquoted "file-version 1.2.3.4\nA x\n" ":2" "expected a quoted text")
expect_source_rejected(version ${strings} text_open "file-version 1.2.3.4\nA \"x\n" ":2" "unterminated text")

# A good source: the block's bytes in the Windows layout, pinned.
set(source ${WORK_DIR}/good.version)
set(output ${WORK_DIR}/good_version.cpp)
file(WRITE ${source} "# test\r\nfile-version 1.2.3.4\r\n  A   \"b\"\n")
execute_process(COMMAND ${COMPILER} ${strings} ${output} --version ${source} RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "good version source rejected: ${error}")
endif()
file(READ ${output} generated)
string(REGEX MATCH "kVersionBlock\\[\\] = {[^}]*}" block "${generated}")
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F]" bytes "${block}")
string(REPLACE ";" " " bytes "${bytes}")
string(REPLACE "0x" "" bytes "${bytes}")
set(expected
    # VS_VERSION_INFO: length 236, value length 52, binary; key, padding
    "EC 00 34 00 00 00 56 00 53 00 5F 00 56 00 45 00 52 00 53 00 49 00 4F 00 4E 00 5F 00 49 00 4E 00 46 00 4F 00"
    "00 00 00 00"
    # fixed info: signature, structure version, file 1.2 3.4, product the same, mask 0x3F, flags, OS, DLL
    "BD 04 EF FE 00 00 01 00 02 00 01 00 04 00 03 00 02 00 01 00 04 00 03 00 3F 00 00 00 00 00 00 00"
    "04 00 04 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    # StringFileInfo: length 76, text
    "4C 00 00 00 01 00 53 00 74 00 72 00 69 00 6E 00 67 00 46 00 69 00 6C 00 65 00 49 00 6E 00 66 00 6F 00 00 00"
    # string table 040904B0: length 40
    "28 00 00 00 01 00 30 00 34 00 30 00 39 00 30 00 34 00 42 00 30 00 00 00"
    # A = "b": length 16, value length 2 units with the NUL
    "10 00 02 00 01 00 41 00 00 00 00 00 62 00 00 00"
    # VarFileInfo: length 68
    "44 00 00 00 01 00 56 00 61 00 72 00 46 00 69 00 6C 00 65 00 49 00 6E 00 66 00 6F 00 00 00 00 00"
    # Translation: length 36, 4 bytes: language 0x0409, code page 1200
    "24 00 04 00 00 00 54 00 72 00 61 00 6E 00 73 00 6C 00 61 00 74 00 69 00 6F 00 6E 00 00 00 00 00 09 04 B0 04")
string(REPLACE ";" " " expected "${expected}")
if(NOT bytes STREQUAL expected)
    message(SEND_ERROR "good version source: block\n  ${bytes}\nexpected\n  ${expected}")
endif()
foreach(fragment "{16, nullptr, 1, nullptr, 1033, kVersionBlock, sizeof(kVersionBlock)}"
                 "{6, nullptr, 1, nullptr, 0, kStringBlock1,")
    string(FIND "${generated}" "${fragment}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "good version source: missing '${fragment}' in:\n${generated}")
    endif()
endforeach()

# Dialog sources: malformed lines are rejected with the file and the line, and no output.
expect_source_rejected(dialog - no_dialog_line "size 10 10\n" "" "no dialog line")
expect_source_rejected(dialog - no_size_line "dialog 5\n" "" "no size line")
expect_source_rejected(dialog - dialog_id_zero "dialog 0\nsize 1 1\n" ":1" "dialog id out of range (1 to 65535)")
expect_source_rejected(dialog - dialog_twice "dialog 5\n\ndialog 6\n" ":3" "dialog already given on line 1")
expect_source_rejected(dialog - unknown_line "dialog 5\nmenu 3\n" ":2" "unknown line 'menu'")
expect_source_rejected(dialog - unknown_style "dialog 5\nsize 1 1\nstyle WS_CHILD | WS_FOO\n" ":3" "unknown style 'WS_FOO'")
expect_source_rejected(dialog - dangling_bar "dialog 5\nsize 1 1\nstyle WS_CHILD |\n" ":3" "expected a style after |")
expect_source_rejected(dialog - negative_size "dialog 5\nsize -1 1\n" ":2" "width out of range (0 to 32767)")
expect_source_rejected(dialog - short_control "dialog 5\nsize 9 9\ncontrol 1 button \"a\" 1 2 3\n" ":3" "expected height")
expect_source_rejected(dialog - unquoted_text "dialog 5\nsize 9 9\ncontrol 1 button a 1 2 3 4\n" ":3"
                       "expected a quoted control text")
expect_source_rejected(dialog - bad_class "dialog 5\nsize 9 9\ncontrol 1 bu-tton \"a\" 1 2 3 4\n" ":3"
                       "control class 'bu-tton' is not a name")
expect_source_rejected(dialog - same_control_id "dialog 5\nsize 9 9\ncontrol 1 button \"a\" 1 2 3 4\ncontrol 1 static \"b\" 1 2 3 4\n"
                       ":4" "control id 1 already used on line 3")
expect_source_rejected(dialog - no_face "dialog 5\nsize 9 9\nfont 8\n" ":3" "expected a quoted font face")

# Two sources of one id and language.
file(WRITE ${WORK_DIR}/first.dialog "dialog 5\nsize 9 9\n")
file(WRITE ${WORK_DIR}/second.dialog "dialog 5\nlanguage 0000\nsize 1 1\n")
execute_process(COMMAND ${COMPILER} - ${WORK_DIR}/twice.cpp --dialog ${WORK_DIR}/first.dialog
                        --dialog ${WORK_DIR}/second.dialog RESULT_VARIABLE result ERROR_VARIABLE error)
string(FIND "${error}" "second.dialog: error: the dialog's id and language are already those of" at)
if(result EQUAL 0 OR at EQUAL -1 OR EXISTS ${WORK_DIR}/twice.cpp)
    message(SEND_ERROR "a second dialog of the same id was not refused: '${error}'")
endif()

# A good source: the extended template's bytes, pinned; a named dialog in a language beside it.
set(source ${WORK_DIR}/good.dialog)
file(WRITE ${source} "# test\r\ndialog 300\nsize 100 50\ncaption \"Hi\"\nfont 8 \"MS\"\nstyle WS_CHILD | DS_CONTROL\n"
                     "control 1 Button \"OK\" 10 20 30 14 BS_DEFPUSHBUTTON | WS_TABSTOP\n"
                     "control 7 msctls_updown32 \"\" 1 -2 3 4 NOT WS_VISIBLE\n")
set(named ${WORK_DIR}/named.dialog)
file(WRITE ${named} "dialog \"INVALIDSETTINGSDLG\"\nlanguage 0409\nsize 1 1\n")
set(output ${WORK_DIR}/good_dialog.cpp)
execute_process(COMMAND ${COMPILER} - ${output} --dialog ${source} --dialog ${named}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "good dialog source rejected: ${error}")
endif()
file(READ ${output} generated)
string(REGEX MATCH "kDialog0\\[\\] = {[^}]*}" block "${generated}")
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F]" bytes "${block}")
string(REPLACE ";" " " bytes "${bytes}")
string(REPLACE "0x" "" bytes "${bytes}")
set(expected
    # version 1, extended signature, help id, extended style, style WS_CHILD | DS_CONTROL | DS_SETFONT
    "01 00 FF FF 00 00 00 00 00 00 00 00 40 04 00 40"
    # two items, at (0, 0), 100 x 50, no menu, the dialog class, caption "Hi"
    "02 00 00 00 00 00 64 00 32 00 00 00 00 00 48 00 69 00 00 00"
    # 8 points, weight 400, not italic, default character set, face "MS"
    "08 00 90 01 00 01 4D 00 53 00 00 00"
    # item 1: help id, extended style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON
    "00 00 00 00 00 00 00 00 01 00 01 50"
    # at (10, 20), 30 x 14, id 1, class ordinal 0x80, text "OK", no creation data
    "0A 00 14 00 1E 00 0E 00 01 00 00 00 FF FF 80 00 4F 00 4B 00 00 00 00 00"
    # item 7, on a 4-byte boundary: WS_CHILD only, at (1, -2), 3 x 4
    "00 00 00 00 00 00 00 00 00 00 00 40 01 00 FE FF 03 00 04 00 07 00 00 00"
    # class by name "msctls_updown32", empty text, no creation data
    "6D 00 73 00 63 00 74 00 6C 00 73 00 5F 00 75 00 70 00 64 00 6F 00 77 00 6E 00 33 00 32 00 00 00"
    "00 00 00 00")
string(REPLACE ";" " " expected "${expected}")
if(NOT bytes STREQUAL expected)
    message(SEND_ERROR "good dialog source: template\n  ${bytes}\nexpected\n  ${expected}")
endif()
foreach(fragment "{5, nullptr, 300, nullptr, 0, kDialog0, sizeof(kDialog0)}"
                 "{5, nullptr, 0, u\"INVALIDSETTINGSDLG\", 1033, kDialog1, sizeof(kDialog1)}")
    string(FIND "${generated}" "${fragment}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "good dialog source: missing '${fragment}' in:\n${generated}")
    endif()
endforeach()

# Bitmap sources: malformed lines are rejected with the file and the line, and no output.
expect_source_rejected(bitmap - no_bitmap_line "colour . 1 2 3\npixels\n.\n" "" "no bitmap line")
expect_source_rejected(bitmap - no_pixels "bitmap 3\ncolour . 1 2 3\npixels\n" "" "no pixels")
expect_source_rejected(bitmap - bitmap_id_zero "bitmap 0\n" ":1" "bitmap id out of range (1 to 65535)")
expect_source_rejected(bitmap - unknown_bitmap_line "bitmap 3\nsize 4 4\n" ":2" "unknown line 'size'")
expect_source_rejected(bitmap - hash_key "bitmap 3\ncolour # 1 2 3\n" ":2" "a colour key is one printable character")
expect_source_rejected(bitmap - colour_twice "bitmap 3\ncolour a 1 2 3\ncolour a 4 5 6\n" ":3" "colour 'a' already given on line 2")
expect_source_rejected(bitmap - colour_range "bitmap 3\ncolour a 1 256 3\n" ":2" "green out of range (0 to 255)")
expect_source_rejected(bitmap - no_blue "bitmap 3\ncolour a 1 2\n" ":2" "expected blue")
expect_source_rejected(bitmap - unknown_key "bitmap 3\ncolour a 1 2 3\npixels\naa\nab\n" ":5" "no colour for the key 'b'")
expect_source_rejected(bitmap - ragged_rows "bitmap 3\ncolour a 1 2 3\npixels\naa\n# a comment\naaa\n" ":6"
                       "row 3 pixels wide, the first 2")
expect_source_rejected(bitmap - blank_in_row "bitmap 3\ncolour a 1 2 3\npixels\na a\n" ":4" "a row holds only colour keys")

# Two sources of one id and language.
file(WRITE ${WORK_DIR}/first.bitmap "bitmap 7\ncolour a 1 2 3\npixels\na\n")
file(WRITE ${WORK_DIR}/second.bitmap "bitmap 7\nlanguage 0000\ncolour a 1 2 3\npixels\na\n")
execute_process(COMMAND ${COMPILER} - ${WORK_DIR}/twice_bitmap.cpp --bitmap ${WORK_DIR}/first.bitmap
                        --bitmap ${WORK_DIR}/second.bitmap RESULT_VARIABLE result ERROR_VARIABLE error)
string(FIND "${error}" "second.bitmap: error: the bitmap's id and language are already those of" at)
if(result EQUAL 0 OR at EQUAL -1 OR EXISTS ${WORK_DIR}/twice_bitmap.cpp)
    message(SEND_ERROR "a second bitmap of the same id was not refused: '${error}'")
endif()

# A good source: 2 x 2 pixels in 24 bits, rows bottom up and padded to four bytes.
set(source ${WORK_DIR}/good.bitmap)
file(WRITE ${source} "# test\r\nbitmap 201\nlanguage 0407\ncolour . 192 192 192\ncolour R 255 1 2\npixels\n  R.  \n..\n")
set(output ${WORK_DIR}/good_bitmap.cpp)
execute_process(COMMAND ${COMPILER} - ${output} --bitmap ${source} RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "good bitmap source rejected: ${error}")
endif()
file(READ ${output} generated)
string(REGEX MATCH "kBitmap0\\[\\] = {[^}]*}" block "${generated}")
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F]" bytes "${block}")
string(REPLACE ";" " " bytes "${bytes}")
string(REPLACE "0x" "" bytes "${bytes}")
set(expected
    # header size 40, 2 x 2 (bottom up), 1 plane, 24 bits, BI_RGB, 16 bytes of rows
    "28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 10 00 00 00"
    # no resolution, no colour table
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    # the bottom row: grey, grey, padding; then the top row: red (blue 2, green 1, red 255), grey, padding
    "C0 C0 C0 C0 C0 C0 00 00 02 01 FF C0 C0 C0 00 00")
string(REPLACE ";" " " expected "${expected}")
if(NOT bytes STREQUAL expected)
    message(SEND_ERROR "good bitmap source: bitmap\n  ${bytes}\nexpected\n  ${expected}")
endif()
string(FIND "${generated}" "{2, nullptr, 201, nullptr, 1031, kBitmap0, sizeof(kBitmap0)}" at)
if(at EQUAL -1)
    message(SEND_ERROR "good bitmap source: missing its resource entry in:\n${generated}")
endif()
