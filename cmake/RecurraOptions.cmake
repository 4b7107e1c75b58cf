# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)
if(RECURRA_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(RECURRA_SANITIZE)
    set(recurra_sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${recurra_sanitizers})
    add_link_options(${recurra_sanitizers})
endif()
