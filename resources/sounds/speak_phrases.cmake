# Speaks the voice phrases that one language file names (entries 966 … 1017) into wave files.
#   cmake -DESPEAK=<espeak-ng> -DLANGUAGE_FILE=<x.lng> -DPHRASES=<phrases.txt>
#         -DOUTPUT_DIR=<Voices folder> -DSTAMP=<file touched on success> -P speak_phrases.cmake
# A name reads <language>_<phrase>_<wording>_<voice>.wav: the language picks the espeak-ng voice,
# <language>_<phrase>_<wording> the words in phrases.txt, the voice part one of the four voice
# types below.
cmake_minimum_required(VERSION 3.25)

# espeak-ng variant and pitch (0 … 99) and speed (words a minute) of each voice type. Children
# take the variant with the raised formants of a short vocal tract; the boy speaks lower than the
# girl.
set(voice_am "+m3" 40 160)
set(voice_af "+f2" 50 165)
set(voice_cm "+Annie" 40 180)
set(voice_cf "+Annie" 80 180)

set(first_entry 966)
set(last_entry 1017)

file(STRINGS "${PHRASES}" phrase_lines ENCODING UTF-8)
foreach(line IN LISTS phrase_lines)
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(line MATCHES "^([a-z]+_[a-z]+_[0-9]+)=(.+)$")
    set("words_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(STRINGS "${LANGUAGE_FILE}" entry_lines ENCODING UTF-8 REGEX "^[0-9]+=")
foreach(line IN LISTS entry_lines)
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(NOT line MATCHES "^([0-9]+)=(.*)$")
    continue()
  endif()
  set(entry "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  if(entry LESS first_entry OR entry GREATER last_entry)
    continue()
  endif()
  if(NOT name MATCHES "^([a-z]+)_([a-z]+_[0-9]+)_(am|af|cm|cf)\\.wav$")
    message(FATAL_ERROR "${LANGUAGE_FILE}: entry ${entry} \"${name}\" is not a voice phrase file name")
  endif()
  set(language "${CMAKE_MATCH_1}")
  set(key "${CMAKE_MATCH_1}_${CMAKE_MATCH_2}")
  set(voice "${voice_${CMAKE_MATCH_3}}")
  if(NOT DEFINED "words_${key}")
    message(FATAL_ERROR "${PHRASES}: no words for ${key} (entry ${entry} of ${LANGUAGE_FILE})")
  endif()
  list(GET voice 0 variant)
  list(GET voice 1 pitch)
  list(GET voice 2 speed)
  execute_process(
    COMMAND "${ESPEAK}" -v "${language}${variant}" -p ${pitch} -s ${speed} -a 60 -z
            -w "${OUTPUT_DIR}/${name}" "${words_${key}}"
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "espeak-ng failed on ${name}: ${errors}")
  endif()
endforeach()

file(TOUCH "${STAMP}")
