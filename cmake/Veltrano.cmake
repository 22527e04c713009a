# The build's two helpers: a library per src/ folder that names what it may use,
# and a test program per tests/ folder.

# The headers every translation unit of ours parses: compiled once per target.
set(VELTRANO_PCH
    <QString> <QStringList> <QList> <QVariant> <QHash> <QSet> <QDate> <QDateTime>
    <QDir> <QFile> <QFileInfo> <QRegularExpression> <QObject> <QPointer> <QTimer>
    <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
    <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QVBoxLayout> <QHBoxLayout>
    <QApplication> <QMenu> <QAction> <QKeyEvent> <QProgressBar> <QColor> <QFont>
    <array> <functional> <memory> <optional> <vector> <cmath> <limits>)

# One precompiled header for every library and program of ours (made by the
# first library), one more for the test programs (it adds QtTest): a clean
# build makes two, not one per target.
function(veltrano_pch objetivo)
    get_property(_pch GLOBAL PROPERTY VELTRANO_PCH_DE)
    if(_pch)
        target_precompile_headers(${objetivo} REUSE_FROM ${_pch})
    else()
        target_precompile_headers(${objetivo} PRIVATE ${VELTRANO_PCH})
        set_property(GLOBAL PROPERTY VELTRANO_PCH_DE ${objetivo})
    endif()
endfunction()

# The folders each library may use, for the include check of tests/capas.cmake.
set_property(GLOBAL PROPERTY VELTRANO_CAPAS "")

# veltrano_biblioteca(nombre [USA carpeta...] [QT módulo...] [PRIVADAS objetivo...])
# A shared library of src/<nombre>: every .cpp and .h below it (a new file needs no
# edit here). USA names the other src/ folders it may use; QT the Qt modules
# its headers need (platform's reach the others through it); PRIVADAS the
# external libraries only its own sources use.
function(veltrano_biblioteca nombre)
    cmake_parse_arguments(A "" "" "USA;QT;PRIVADAS" ${ARGN})
    file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${nombre}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/${nombre}/*.h)
    set(objetivo veltrano_${nombre})
    add_library(${objetivo} SHARED ${fuentes})
    # No per-library export macro: it would differ from the shared precompiled
    # header's, and the compiler would refuse the header.
    set_target_properties(${objetivo} PROPERTIES DEFINE_SYMBOL "")
    target_include_directories(${objetivo} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(usada IN LISTS A_USA)
        target_link_libraries(${objetivo} PUBLIC veltrano_${usada})
    endforeach()
    foreach(modulo IN LISTS A_QT)
        target_link_libraries(${objetivo} PUBLIC Qt6::${modulo})
    endforeach()
    target_link_libraries(${objetivo} PRIVATE ${A_PRIVADAS})
    target_link_options(${objetivo} PRIVATE -Wl,--no-undefined)
    veltrano_pch(${objetivo})
    string(REPLACE ";" "," usadas "${nombre};${A_USA}")
    set_property(GLOBAL APPEND PROPERTY VELTRANO_CAPAS "${nombre}:${usadas}")
endfunction()
