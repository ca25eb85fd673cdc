# Writes the version header: the project's version, and the commit when the sources are a git
# checkout. Runs at every build, but rewrites the header only when its text changes, so a new
# commit rebuilds the two files that show the version and nothing else.
#   cmake -DVERSION=<x.y.z> -DSOURCE_DIR=<checkout> -DOUTPUT=<header> -P version_header.cmake
cmake_minimum_required(VERSION 3.25)

set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=7 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit)
    set(text "${VERSION} (${commit})")
  endif()
endif()

file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
#pragma once

// The version a user is shown (--version, the About box), written by cmake/version_header.cmake.
#define TAMLO_VERSION_TEXT "@text@"
]] @ONLY)
