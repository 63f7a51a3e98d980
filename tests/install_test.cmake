# Installs the build into a prefix of its own and uses the installation as a
# coach's machine does: the programs run from bin/ and find what came with them
# in share/tactivo/; the menu entry and the file types are what the desktop's
# own tools accept.
#   -DBUILD=<build folder> -DWORK=<scratch folder> -DVERSION=<version> -DICON_SIZES=16;22;...
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/script_support.cmake)

run_command(out ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

set(share ${prefix}/share)
foreach(installed bin/tactivo bin/tactivo-cli share/tactivo/initvplays.bak share/tactivo/Beach2.plg
        share/tactivo/help/Backupdatabase.html share/applications/tactivo.desktop share/mime/packages/tactivo.xml
        share/icons/hicolor/scalable/apps/tactivo.svg)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "the installation has no ${installed}")
  endif()
endforeach()
file(GLOB courts ${share}/tactivo/Beach2/*.bmp)
if(NOT courts)
  message(FATAL_ERROR "the installed plug-in has no court pictures")
endif()
# Every icon size, as large as its folder says (width and height from the PNG header).
foreach(size ${ICON_SIZES})
  set(png ${share}/icons/hicolor/${size}x${size}/apps/tactivo.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "no ${size}x${size} icon")
  endif()
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" expected "${expected}")
  string(LENGTH "${expected}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${expected}${zeros}${expected}")
    message(FATAL_ERROR "the ${size}x${size} icon measures ${header}")
  endif()
endforeach()

# The version, with no display to be had.
run_command(out ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
    ${prefix}/bin/tactivo --version)
if(NOT out STREQUAL "tactivo ${VERSION}\n")
  message(FATAL_ERROR "tactivo --version printed '${out}'")
endif()

# The installed sample plays, restored into a playbook and listed.
set(book ${WORK}/book)
file(MAKE_DIRECTORY ${book})
run_command(out ${prefix}/bin/tactivo-cli import -d ${book} ${share}/tactivo/initvplays.bak)
run_command(out ${prefix}/bin/tactivo-cli list -d ${book})
string(REGEX MATCHALL "[^\n]+" plays "${out}")
list(LENGTH plays count)
if(count LESS 5)
  message(FATAL_ERROR "the sample playbook lists only:\n${out}")
endif()
list(GET plays 0 first)
string(REPLACE "\t" ";" first "${first}")
run_command(out ${prefix}/bin/tactivo-cli export-play -d ${book} ${first} -o ${WORK}/first.tvo)

# Video and mail are modules of their own, loaded on first use: the programs
# start without FFmpeg and libcurl, and the installed video module makes a video.
file(GLOB_RECURSE modules ${prefix}/lib*/libtactivo_*.so)
list(FILTER modules INCLUDE REGEX "/tactivo/libtactivo_[a-z]+[.]so$")
list(LENGTH modules count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the installation's modules: ${modules}")
endif()
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${prefix}/bin/tactivo ${prefix}/bin/tactivo-cli
     RESOLVED_DEPENDENCIES_VAR linked UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library ${linked})
  if(library MATCHES "/lib(avcodec|avformat|swscale|curl)[.]")
    message(FATAL_ERROR "the programs load ${library} at start")
  endif()
endforeach()
# A program inside the build may fall back on the build's modules: the
# installation is tried as a copy outside the build, where only its own count.
if(DEFINED ENV{TMPDIR})
  set(outside_root $ENV{TMPDIR})
else()
  set(outside_root /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(outside ${outside_root}/tactivo-install-${tag})
file(COPY ${prefix}/ DESTINATION ${outside})
execute_process(COMMAND ${outside}/bin/tactivo-cli image -d ${book} ${first} --height 120 -o ${WORK}/first.mp4
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${outside})
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed video module made no video: exit ${code}\n${out}\n${err}")
endif()
file(READ ${WORK}/first.mp4 mp4 LIMIT 16 HEX)
expect_contains("${mp4}" "6674797069736f6d")  # "ftypisom"

# The installed court plug-in, found by the installed tool.
run_command(out ${prefix}/bin/tactivo-cli plugins -d ${book})
expect_contains("${out}" "\tBeach2\t${share}/tactivo/")

# The menu entry and the file types, as the desktop's tools read them.
run_command(out ${DESKTOP_FILE_VALIDATE} ${share}/applications/tactivo.desktop)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
run_command(out ${XMLLINT} --noout ${share}/mime/packages/tactivo.xml)
file(COPY ${share}/mime/packages/tactivo.xml DESTINATION ${WORK}/mime/packages)
run_command(out ${UPDATE_MIME_DATABASE} ${WORK}/mime)
file(READ ${WORK}/mime/globs2 globs)
foreach(glob "50:application/x-tactivo-play:*.tvo" "50:application/x-tactivo-play-list:*.lst"
        "50:application/x-tactivo-complete-list:*.clt" "10:application/x-tactivo-backup:*.bak")
  expect_contains("${globs}" "${glob}\n")
endforeach()
file(STRINGS ${WORK}/mime/magic magic REGEX "^\\[")
expect_contains("${magic}" "[80:application/x-tactivo-backup]")
file(READ ${share}/applications/tactivo.desktop desktop)
string(REGEX MATCH "\nMimeType=([^\n]*)" entry "${desktop}")
foreach(type application/x-tactivo-play application/x-tactivo-play-list application/x-tactivo-complete-list
        application/x-tactivo-backup)
  if(NOT EXISTS ${WORK}/mime/${type}.xml)
    message(FATAL_ERROR "the MIME database has no ${type}")
  endif()
  expect_contains("${CMAKE_MATCH_1}" "${type};")
endforeach()

# The desktop's own detection (GIO) names our files by their suffix and content,
# and leaves another program's ".bak" alone.
file(WRITE ${WORK}/other.bak "an old configuration\n")
file(COPY ${share}/tactivo/initvplays.bak DESTINATION ${WORK}/unnamed)
file(RENAME ${WORK}/unnamed/initvplays.bak ${WORK}/unnamed/backup)
foreach(case "first.tvo=application/x-tactivo-play" "unnamed/backup=application/x-tactivo-backup"
        "other.bak=application/x-trash")
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 type)
  run_command(out ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${WORK}:/usr/share ${GIO} info -a standard::content-type
      ${WORK}/${file})
  expect_contains("${out}" "standard::content-type: ${type}\n")
endforeach()
