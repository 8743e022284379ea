# The version is project(VERSION)'s. The Debian changelog's latest entry must
# be that version; its date is the release date the manual page and the
# AppStream metadata give, which configure_file writes into both.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog changelog)
list(GET changelog 0 latest)
if(NOT latest MATCHES "^vornask \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${latest}', not version ${PROJECT_VERSION}")
endif()

# The entry's trailer: " -- Maintainer <address>  Thu, 01 Jan 2026 00:00:00 +0000".
list(FILTER changelog INCLUDE REGEX "^ -- ")
list(GET changelog 0 trailer)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(month LESS 10)
  set(month 0${month})
endif()
set(VORNASK_RELEASE_DATE ${year}-${month}-${day})
