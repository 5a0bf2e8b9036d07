# Puts a program's site together: cmake -DPROGRAM=DIR/NAME -DSOURCE=web
# -DICONS=A|B|... -DLICENCES=A|B|... -DSITE=DIR -DVERSION=... -DDESCRIPTION=... -P site.cmake
#
# The service worker keeps the files of one version of the site under a name
# made from their contents, so that a site put online anew replaces what
# browsers kept of the old one, and only then.

string(REPLACE "|" ";" ICONS "${ICONS}")
string(REPLACE "|" ";" LICENCES "${LICENCES}")
get_filename_component(name ${PROGRAM} NAME)
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)

file(COPY ${program_dir}/${name}.js ${program_dir}/${name}.wasm ${program_dir}/qtloader.js
     ${SOURCE}/page.js ${SOURCE}/pageengines.js DESTINATION ${SITE})
file(COPY ${ICONS} DESTINATION ${SITE}/icons)

# The licences of what the site carries: the program, Qt, and the fonts,
# each headed by its file, the project's own by its path in the project, so
# that the site is the same wherever the project is built.
cmake_path(GET SOURCE PARENT_PATH project)
set(licences "ORBEL and what its site carries, with their licences.\n")
foreach(licence ${LICENCES})
    file(READ ${licence} text)
    cmake_path(IS_PREFIX project ${licence} NORMALIZE in_project)
    if(in_project)
        cmake_path(RELATIVE_PATH licence BASE_DIRECTORY ${project})
    endif()
    string(APPEND licences "\n\n==== ${licence}\n\n${text}")
endforeach()
file(WRITE ${SITE}/licences.txt "${licences}")

set(APP ${name})
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)

# Every file but the service worker, in a fixed order; the folder itself is
# the page too.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(FILES "'./'")
set(contents "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} sum)
    string(APPEND contents "${sum}  ${file}\n")
    string(APPEND FILES ", '${file}'")
endforeach()
string(SHA256 sum "${contents}")
string(SUBSTRING ${sum} 0 16 CONTENTS)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
