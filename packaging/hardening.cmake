# The installed program gets Debian's usual hardening: position-independent,
# relocations read-only and bound at start-up, the stack protector, and the
# checked string functions where the build optimises (they need it) and
# sanitizers do not check instead. The paths of the source and build folders
# stay out of it, so that one commit built in two folders gives the same
# bytes; so does the compiler's note in .comment, which nothing reads.
# What GCC writes, its debug information at least, depends on when its
# garbage collector runs, which it derives from the machine's memory and the
# memory limits it runs under: its two settings are fixed at what it takes
# with 1 GB or more, so that a smaller or limited machine gives the same bytes.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32 AND NOT APPLE)
    include(CheckPIESupported)
    check_pie_supported()
    if(CMAKE_CXX_FLAGS MATCHES "sanitize")
        set(fortify 0)
    else()
        set(fortify $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    endif()
    foreach(target core exo orbel)
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_compile_options(${target} PRIVATE
            -fstack-protector-strong -Wformat -Werror=format-security
            -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
        target_compile_definitions(${target} PRIVATE $<${fortify}:_FORTIFY_SOURCE=2>)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE --param=ggc-min-expand=100 --param=ggc-min-heapsize=131072)
        endif()
    endforeach()
    target_link_options(orbel PRIVATE LINKER:-z,relro LINKER:-z,now)
    add_custom_command(TARGET orbel POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:orbel>
        VERBATIM)
endif()
