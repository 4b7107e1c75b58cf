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
