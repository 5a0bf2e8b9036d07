# A copy of the project with its version bumped: configuring it stops, naming
# the entry that the changelog or AppStream lacks, until both have one of the
# same day; then the changelog, the metadata, the manual page and the Debian
# package carry the new version and that day.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DVERSION=X.Y.Z -P versionbump.cmake
cmake_minimum_required(VERSION 3.25)

set(copy ${WORK_DIR}/source)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry IN LISTS entries)
    string(FIND "${WORK_DIR}/" "${SOURCE_DIR}/${entry}/" inside)
    if(NOT entry MATCHES "^(build.*|dist|\\.git)$" AND NOT inside EQUAL 0)
        file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${copy})
    endif()
endforeach()

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" matched "${VERSION}")
math(EXPR patch "${CMAKE_MATCH_3} + 1")
set(bumped ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch})

# set_version(V): project(orbel VERSION V) in the copy.
function(set_version version)
    file(READ ${copy}/CMakeLists.txt top)
    string(REGEX REPLACE "(project\\(orbel[^)]*VERSION[ \t\r\n]+)[0-9.]+" "\\1${version}" changed "${top}")
    if(changed STREQUAL top AND NOT top MATCHES "VERSION[ \t\r\n]+${version}[ \t\r\n)]")
        message(FATAL_ERROR "no project(orbel VERSION ...) to change in ${SOURCE_DIR}/CMakeLists.txt")
    endif()
    file(WRITE ${copy}/CMakeLists.txt "${changed}")
endfunction()

# expect(success|failure TEXT COMMAND...): the command succeeds or fails, and
# its output, with its line breaks as spaces, holds TEXT.
function(expect outcome text)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
    if(outcome STREQUAL success AND NOT result EQUAL 0)
        message(FATAL_ERROR "expected to succeed, failed: ${ARGN}\n${output}")
    elseif(outcome STREQUAL failure AND result EQUAL 0)
        message(FATAL_ERROR "expected to fail, succeeded: ${ARGN}\n${output}")
    endif()
    string(FIND "${flat}" "${text}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "expected \"${text}\" from: ${ARGN}\n${output}")
    endif()
    message(STATUS "${outcome} as expected: ${text}")
endfunction()

set(configure ${CMAKE_COMMAND} -S ${copy} -B ${build} -G ${GENERATOR} -DBUILD_TESTING=OFF)
set(check ${CMAKE_COMMAND} -DSOURCE_DIR=${copy} -P ${copy}/packaging/release.cmake)
set(changelog ${copy}/packaging/changelog.in)
set(metainfo ${copy}/packaging/fr.orbel.orbel.metainfo.xml.in)

set_version(${bumped})
expect(failure "changelog.in has no entry for version ${bumped}" ${configure})

file(READ ${changelog} history)
file(WRITE ${changelog} "orbel (${bumped}) unstable; urgency=medium

  * A release made by a test.

 -- @ORBEL_MAINTAINER@  Fri, 5 Mar 2027 12:00:00 +0000

${history}")
expect(failure "fr.orbel.orbel.metainfo.xml.in has no <release> for version ${bumped}" ${configure})

file(READ ${metainfo} appstream)
string(REPLACE "<releases>" "<releases>\n    <release version=\"${bumped}\" date=\"2027-03-06\"/>" wrong_day "${appstream}")
file(WRITE ${metainfo} "${wrong_day}")
expect(failure "version ${bumped} is dated 2027-03-05 in changelog.in but \"2027-03-06\"" ${check})

string(REPLACE "<releases>" "<releases>\n    <release version=\"${bumped}\" date=\"2027-03-05\"/>" added "${appstream}")
file(WRITE ${metainfo} "${added}")
set_version(${VERSION})
expect(failure "the newest entry of changelog.in is ${bumped}, not the project's version ${VERSION}" ${check})

set_version(${bumped})
expect(success "${bumped} 2027-03-05" ${check})
expect(success "Generating done" ${configure})

# file_holds(FILE TEXT)
function(file_holds file text)
    file(READ ${file} content)
    string(FIND "${content}" "${text}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${file} does not hold \"${text}\":\n${content}")
    endif()
endfunction()
file(STRINGS ${build}/packaging/changelog first LIMIT_COUNT 1)
if(NOT first MATCHES "^orbel \\(${bumped}\\) ")
    message(FATAL_ERROR "the configured changelog starts with \"${first}\", not version ${bumped}")
endif()
file(READ ${build}/packaging/fr.orbel.orbel.metainfo.xml content)
string(REGEX MATCH "<release [^>]*>" newest "${content}")
if(NOT newest STREQUAL "<release version=\"${bumped}\" date=\"2027-03-05\"/>")
    message(FATAL_ERROR "the configured AppStream metadata's newest release is ${newest}")
endif()
file_holds(${build}/packaging/orbel.1 ".TH ORBEL 1 2027-03-05 \"ORBEL ${bumped}\"")
file_holds(${build}/CPackConfig.cmake "set(CPACK_PACKAGE_VERSION \"${bumped}\")")
message(STATUS "The configured files carry version ${bumped} and its day.")
