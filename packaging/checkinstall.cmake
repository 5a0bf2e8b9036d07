# Installs the build into a scratch prefix and checks that every file lands
# in its standard place.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
    bin/orbel
    share/applications/${ID}.desktop
    share/metainfo/${ID}.metainfo.xml
    share/icons/hicolor/16x16/apps/${ID}.png
    share/icons/hicolor/24x24/apps/${ID}.png
    share/icons/hicolor/32x32/apps/${ID}.png
    share/icons/hicolor/48x48/apps/${ID}.png
    share/icons/hicolor/64x64/apps/${ID}.png
    share/icons/hicolor/128x128/apps/${ID}.png
    share/icons/hicolor/256x256/apps/${ID}.png
    share/man/man1/orbel.1.gz
    share/doc/orbel/copyright
    share/doc/orbel/changelog.gz)
foreach(file ${expected})
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed files differ from the expected ones: ${installed}")
endif()
