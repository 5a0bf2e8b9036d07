# The version is written once, in project(orbel VERSION); the release
# history, one entry per version with its date, is written by hand, newest
# first, in the Debian changelog (changelog.in) and in AppStream's <releases>.
# A version that either leaves out would ship another version's history, so
# the build stops at configure time instead.
#
# orbel_release_date(VERSION CHANGELOG METAINFO VARIABLE)
#   fails unless VERSION is the newest entry of both files, of the same day;
#   sets VARIABLE to that day, as YYYY-MM-DD.
#
# As a script, for scripts/release before it builds anything:
#   cmake -DSOURCE_DIR=DIR -P packaging/release.cmake
# prints "VERSION DATE" of the project in DIR, or fails the same way.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# Fails unless version, in the caller's scope, is the first of versions, the
# history that file keeps one what (entry) per version, newest first.
function(require_newest versions what file to_add)
    cmake_path(GET file FILENAME name)
    set(bump "project(orbel VERSION ${version}) in CMakeLists.txt")
    if(NOT version IN_LIST versions)
        message(FATAL_ERROR "${name} has no ${what} for version ${version} (${bump}): "
            "${to_add} (${file})")
    endif()
    list(GET versions 0 newest)
    if(NOT newest STREQUAL version)
        message(FATAL_ERROR "the newest ${what} of ${name} is ${newest}, not the project's "
            "version ${version}: change the version in ${bump} (${file})")
    endif()
endfunction()

function(orbel_release_date version changelog metainfo variable)
    cmake_path(GET changelog FILENAME changelog_name)
    cmake_path(GET metainfo FILENAME metainfo_name)

    # "orbel (1.0.0) unstable; urgency=medium" opens an entry, and
    # " -- Name <address>  Tue, 15 Dec 2026 12:00:00 +0000" closes it.
    file(STRINGS ${changelog} heads REGEX "^orbel \\(")
    file(STRINGS ${changelog} trailers REGEX "^ -- ")
    set(versions)
    foreach(head IN LISTS heads)
        string(REGEX MATCH "^orbel \\(([^)]+)\\)" matched "${head}")
        list(APPEND versions "${CMAKE_MATCH_1}")
    endforeach()
    require_newest("${versions}" entry ${changelog}
        "add one at its top for this release, with its date")
    list(GET trailers 0 trailer)
    if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "the entry for ${version} in ${changelog_name} has no date of the form "
            "\"Tue, 15 Dec 2026 12:00:00 +0000\" in its last line: ${trailer}")
    endif()
    set(year ${CMAKE_MATCH_3})
    set(day ${CMAKE_MATCH_1})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month EQUAL -1)
        message(FATAL_ERROR "the entry for ${version} in ${changelog_name} names no month: ${trailer}")
    endif()
    math(EXPR month "${month} + 1")
    foreach(part month day)
        string(LENGTH "${${part}}" length)
        if(length EQUAL 1)
            set(${part} 0${${part}})
        endif()
    endforeach()
    set(changelog_date "${year}-${month}-${day}")

    # <release version="1.0.0" date="2026-12-15"/>, or with a body.
    file(READ ${metainfo} content)
    string(REGEX MATCHALL "<release[ \t\r\n][^>]*>" releases "${content}")
    set(versions)
    set(dates)
    foreach(release IN LISTS releases)
        string(REGEX MATCH "version=\"([^\"]*)\"" matched "${release}")
        list(APPEND versions "${CMAKE_MATCH_1}")
        string(REGEX MATCH "date=\"([^\"]*)\"" matched "${release}")
        list(APPEND dates "${CMAKE_MATCH_1}")
    endforeach()
    require_newest("${versions}" <release> ${metainfo}
        "add <release version=\"${version}\" date=\"${changelog_date}\"/> at the top of its <releases>")
    list(GET dates 0 date)
    if(NOT date STREQUAL changelog_date)
        message(FATAL_ERROR "version ${version} is dated ${changelog_date} in ${changelog_name} "
            "but \"${date}\" in ${metainfo_name}: give both the release's day")
    endif()
    set(${variable} ${date} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    if(NOT SOURCE_DIR)
        message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    file(READ ${SOURCE_DIR}/CMakeLists.txt top)
    if(NOT top MATCHES "project\\(orbel[^)]*VERSION[ \t\r\n]+([0-9][0-9.]*)")
        message(FATAL_ERROR "${SOURCE_DIR}/CMakeLists.txt has no project(orbel VERSION ...)")
    endif()
    set(version ${CMAKE_MATCH_1})
    orbel_release_date(${version} ${SOURCE_DIR}/packaging/changelog.in
        ${SOURCE_DIR}/packaging/fr.orbel.orbel.metainfo.xml.in date)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version} ${date}")
endif()
