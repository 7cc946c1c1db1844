# PITDESK_WERROR: a warning in our own code fails the build (CI turns it on).
# Code we did not write keeps its warnings as warnings: the system headers of
# Qt, GoogleTest and the others come in as -isystem, and the files moc writes
# are compiled with -Wno-error (pitdesk_werror_spare_generated, called once
# every target is defined).
option(PITDESK_WERROR "Treat warnings in our own code as errors" OFF)
if(PITDESK_WERROR)
  add_compile_options(-Werror)
endif()

function(pitdesk_werror_spare_generated)
  if(NOT PITDESK_WERROR)
    return()
  endif()
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
          TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-error)
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pitdesk_werror_spare_generated)
