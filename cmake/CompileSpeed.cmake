# Compiling the same Qt headers hundreds of times is most of a build's time.
# Three remedies, each measured on a 2-core machine before it was kept, and a
# faster linker:
#  - ccache, when it is installed, for a build that has compiled this before;
#  - each target's sources compiled in batches (a unity build), so a batch
#    parses the headers once;
#  - the headers most sources include precompiled once per kind of target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers are only cached when ccache is told to trust them.
  # Paths inside the checkout are hashed relative to it, so a second checkout
  # (a git worktree, a fresh clone) reuses what the first compiled.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
    ${CCACHE_PROGRAM})
  # clang stamps its precompiled headers with the time they were made, which
  # ccache cannot trust.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# A change to the core relinks some thirty programs; LLVM's linker does that in
# a fraction of the time the system's does.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

option(TACTIVO_UNITY_BUILD "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${TACTIVO_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

option(TACTIVO_PRECOMPILED_HEADERS "Precompile the headers most sources include" ON)

# The standard and Qt headers of the core: every target includes them.
set(TACTIVO_PCH_CORE
  <algorithm> <cmath> <functional> <memory> <optional> <string> <vector>
  <QByteArray> <QColor> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList>
  <QPainter> <QString> <QStringList>)
# ... and those of the windows.
set(TACTIVO_PCH_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMessageBox>
  <QPushButton> <QRadioButton> <QSpinBox> <QTabWidget> <QTextEdit> <QTimer>
  <QToolButton> <QVBoxLayout> <QWidget>)

# tactivo_precompile(TARGET [WIDGETS] [HEADERS ...]): the core's headers, the
# windows' headers with WIDGETS, and any more a target's sources share.
function(tactivo_precompile target)
  if(NOT TACTIVO_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PCH "WIDGETS" "" "HEADERS" ${ARGN})
  set(headers ${TACTIVO_PCH_CORE})
  if(PCH_WIDGETS)
    list(APPEND headers ${TACTIVO_PCH_WIDGETS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers} ${PCH_HEADERS})
endfunction()

# tactivo_reuse_precompiled(TARGET FROM): a target compiled with the very flags
# of FROM uses FROM's precompiled headers instead of making its own.
function(tactivo_reuse_precompiled target from)
  if(TACTIVO_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
