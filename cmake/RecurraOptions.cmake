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

# Calls between the project's libraries go through the GOT directly rather than a PLT stub:
# the tick of a running schedule crosses four of them. The symbols are bound at load.
if(NOT RECURRA_SANITIZE)
    add_compile_options(-fno-plt)
    add_link_options(-Wl,-z,now)
endif()
