# Writes DIR/files.json: every file of the browser page with its size, and a version made from all
# their contents. The page reads the sizes to show its progress bar before the server says them; the
# service worker keeps one cache per version, so a changed file makes returning players fetch the
# new set once and drop the old one.
#
#   cmake -DDIR=build/web -DFILES="index.html|portlot.wasm|..." -P web/FilesJson.cmake
#
# FILES names the files relative to DIR, separated by | or ; (a | list survives a build tool's
# command line whole). A missing file stops the script with its name: a files.json that leaves one
# out would have the game start offline without it.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED DIR OR NOT IS_DIRECTORY "${DIR}")
  message(FATAL_ERROR "FilesJson: DIR must name the folder of the page (got '${DIR}')")
endif()
string(REPLACE "|" ";" names "${FILES}")
list(REMOVE_ITEM names "" "files.json")
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names)
  message(FATAL_ERROR "FilesJson: FILES names no file")
endif()

set(entries "")
set(digests "")
foreach(name IN LISTS names)
  if(name MATCHES "(^|/)\\.\\.(/|$)" OR IS_ABSOLUTE "${name}" OR name MATCHES "[\"\\\\]")
    message(FATAL_ERROR "FilesJson: '${name}' is not a plain path inside ${DIR}")
  endif()
  set(path "${DIR}/${name}")
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    message(FATAL_ERROR "FilesJson: ${path} is missing; the page cannot be listed without it")
  endif()
  file(SIZE "${path}" size)
  file(SHA256 "${path}" digest)
  string(APPEND digests "${name} ${size} ${digest}\n")
  list(APPEND entries "    \"${name}\": ${size}")
endforeach()

string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN entries ",\n" body)
set(json "{\n  \"version\": \"${version}\",\n  \"files\": {\n${body}\n  }\n}\n")

# Rewritten only when it changes, so that nothing downstream rebuilds for nothing.
set(out "${DIR}/files.json")
set(old "")
if(EXISTS "${out}")
  file(READ "${out}" old)
endif()
if(NOT old STREQUAL json)
  file(WRITE "${out}.tmp" "${json}")
  file(RENAME "${out}.tmp" "${out}")
endif()
