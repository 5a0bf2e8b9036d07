# Puts a program's site together: cmake -DPROGRAM=DIR/NAME -DSOURCE=web
# -DICONS=A|B|... -DLICENCES=A|B|... -DFONT=FILE -DSITE=DIR -DVERSION=... -DDESCRIPTION=... -P site.cmake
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

file(COPY ${program_dir}/${name}.js ${program_dir}/${name}.wasm ${SOURCE}/loader.js ${SOURCE}/page.js
     ${SOURCE}/pageengines.js ${SOURCE}/mathalea.js DESTINATION ${SITE})
# The program compressed ahead, for hosts that do not compress.
execute_process(COMMAND gzip -9 -n -c ${SITE}/${name}.wasm OUTPUT_FILE ${SITE}/${name}.wasm.gz
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${ICONS} DESTINATION ${SITE}/icons)

# The licences of what the site carries: the program, Qt, and the fonts,
# each headed by its file, the project's own by its path in the project, so
# that the site is the same wherever the project is built.
cmake_path(GET SOURCE PARENT_PATH project)
set(licences "ORBEL and what its site carries, with their licences.\n")
# The font's own notice, which its licence asks to travel with it.
file(STRINGS ${FONT} notice REGEX "Copyright [0-9]+ The Comic Neue Project Authors")
string(REGEX MATCH "Copyright [0-9]+ The Comic Neue Project Authors" notice "${notice}")
if(NOT notice)
    message(FATAL_ERROR "No copyright notice found in ${FONT}")
endif()
get_filename_component(font ${FONT} NAME)
string(APPEND licences "\nThe program carries the font Comic Neue (${font}): ${notice}.\n"
                       "It is under the SIL Open Font License 1.1, given with fonts-comic-neue's copyright below.\n")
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
# The page answers MathALÉA's app protocol, and registers the service worker.
set(PLATFORM_SCRIPTS "<script src=\"mathalea.js\"></script>")
set(SERVICE_WORKER sw.js)
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)

# Every file but the service worker, in a fixed order; the program's code,
# in one of its two forms, is kept apart.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(contents "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} sum)
    string(APPEND contents "${sum}  ${file}\n")
    if(NOT file MATCHES "^${name}\\.wasm")
        list(APPEND quoted "'${file}'")
    endif()
endforeach()
list(JOIN quoted ", " FILES)
string(SHA256 sum "${contents}")
string(SUBSTRING ${sum} 0 16 CONTENTS)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
