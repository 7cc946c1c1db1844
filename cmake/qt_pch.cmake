# Precompiled Qt headers for the desktop program and its Qt tests: parsing the
# Qt Widgets headers is most of the compile time of each of their files.
#   pitdesk_qt_pch(target)        a library's own precompiled headers
#   pitdesk_qt_test_pch(target)   a test program reuses those of pitdesk_qt_test_pch
# A precompiled header only serves code compiled with the same position
# independence, so the test programs share one made by a program
# (-fPIE) and the libraries make their own (-fPIC).
set(PITDESK_QT_PCH_HEADERS <QtWidgets> <memory> <optional> <string> <vector>)

function(pitdesk_qt_pch target)
  target_precompile_headers(${target} PRIVATE ${PITDESK_QT_PCH_HEADERS})
endfunction()

function(pitdesk_qt_test_pch target)
  if(NOT TARGET pitdesk_qt_test_pch)
    # The Qt modules of the desktop library, so that the QT_*_LIB macros the
    # Qt headers look at are those of the tests (GCC refuses the header else).
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test Network Charts PrintSupport)
    add_executable(pitdesk_qt_test_pch EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/qt_pch_main.cpp)
    target_link_libraries(pitdesk_qt_test_pch PRIVATE Qt6::Widgets Qt6::Test Qt6::Network Qt6::Charts
                                                      Qt6::PrintSupport)
    target_precompile_headers(pitdesk_qt_test_pch PRIVATE ${PITDESK_QT_PCH_HEADERS} <QtTest>)
  endif()
  target_precompile_headers(${target} REUSE_FROM pitdesk_qt_test_pch)
endfunction()
