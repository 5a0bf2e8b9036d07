# Whoever has a code-signing certificate signs orbel.exe with it, and the
# Windows Installer package (packaging/CMakeLists.txt); unset, nothing is
# signed (docs/packaging.md). A change of either signs orbel.exe again.
if(WIN32)
    set(ORBEL_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file whose certificate signs orbel.exe and the package (none: unsigned)")
    set(ORBEL_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File whose first line is the PKCS#12 file's password")
    set(signing ${PROJECT_BINARY_DIR}/signing.txt)
    file(CONFIGURE OUTPUT ${signing} CONTENT "${ORBEL_SIGN_PKCS12}\n${ORBEL_SIGN_PASSWORD_FILE}\n")
    set_property(TARGET orbel APPEND PROPERTY LINK_DEPENDS ${signing} ${ORBEL_SIGN_PKCS12})
    if(ORBEL_SIGN_PKCS12)
        add_custom_command(TARGET orbel POST_BUILD
            COMMAND ${PROJECT_SOURCE_DIR}/packaging/signcode ${ORBEL_SIGN_PKCS12} ${ORBEL_SIGN_PASSWORD_FILE}
                    $<TARGET_FILE:orbel>
            VERBATIM)
    endif()
endif()
