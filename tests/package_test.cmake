# Makes the Debian package as `cpack -G DEB` does after the build and reads it
# back: its name, what it installs where, and the dependencies computed from
# the libraries the programs link.
#   -DBUILD=<build folder> -DWORK=<scratch folder> -DVERSION=<version>
file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/script_support.cmake)

run_command(out ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK})
run_command(arch ${DPKG} --print-architecture)
string(STRIP "${arch}" arch)
set(deb ${WORK}/tactivo_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}\n${out}")
endif()

run_command(files ${DPKG_DEB} -c ${deb})
foreach(path ./usr/bin/tactivo ./usr/bin/tactivo-cli ./usr/share/tactivo/initvplays.bak
        ./usr/share/tactivo/Beach2.plg ./usr/share/tactivo/Beach2/ ./usr/share/tactivo/help/
        ./usr/share/applications/tactivo.desktop ./usr/share/mime/packages/tactivo.xml
        ./usr/share/icons/hicolor/scalable/apps/tactivo.svg ./usr/share/icons/hicolor/48x48/apps/tactivo.png)
  expect_contains("${files}" " ${path}\n")
endforeach()

run_command(fields ${DPKG_DEB} -f ${deb} Package Version Architecture Maintainer Section Depends)
expect_contains("${fields}" "Package: tactivo\n")
expect_contains("${fields}" "Version: ${VERSION}\n")
expect_contains("${fields}" "Section: graphics\n")
expect_contains("${fields}" "Maintainer: ")
# Computed from the programs: Qt's widgets, giflib and libcurl among them.
foreach(library libc6 libqt6widgets6 libgif7 libcurl4)
  expect_contains("${fields}" "${library}")
endforeach()
