# What `cmake --install` puts where, relative to the prefix:
#   bin/                    the programs, side by side: they start one another from their own directory
#   share/miro-plus/        SCREENS.OVL, read from bin/ as ../share/miro-plus/ when a data directory
#                           has none of its own; so bin/ and share/ are fixed here, not configurable
#   share/doc/miro-plus/    README.md, ARCHITECTURE.md, copyright and changelog.gz
#   share/man/man1, man7    the manual pages, compressed; the programs without options of their own
#                           lead to the overview miro-plus(7)
# Programs are named by their targets; one that this build does not make is left out. Nothing
# installed refers back to the source or the build tree.
include_guard(GLOBAL)

set(MIRO_PROGRAMS kv kvreport cnf-kv36 cratedoc stockbin currency kvdata kvprint)
# The programs whose page is the overview: they take no options, everything is chosen on screen.
set(MIRO_OVERVIEW_PROGRAMS kvreport cnf-kv36 cratedoc stockbin currency)

# Everything that is installed, to build just that (scripts/package.sh).
add_custom_target(installed_files)

foreach(program IN LISTS MIRO_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
    add_dependencies(installed_files ${program})
  endif()
endforeach()

if(TARGET screen_file)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/SCREENS.OVL DESTINATION share/miro-plus)
  add_dependencies(installed_files screen_file)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md DESTINATION share/doc/miro-plus)
# The copyright file and the changelog, where a Debian package keeps them (the changelog of this
# native package as changelog.gz, gzip-compressed without a time stamp).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION share/doc/miro-plus)
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${changelog_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION share/doc/miro-plus)

# Manual pages: the written ones of docs/man/ (each program's only with the program), and for each overview
# program a one-line page that includes miro-plus(7). All gzip-compressed without a time stamp, so
# that the same sources give the same package.
set(man_sources miro-plus.7)
foreach(program kv kvdata kvprint)
  if(TARGET ${program})
    list(APPEND man_sources ${program}.1)
  endif()
endforeach()
set(man_build_dir ${CMAKE_BINARY_DIR}/man)
set(man_pages)
foreach(program IN LISTS MIRO_OVERVIEW_PROGRAMS)
  if(TARGET ${program})
    file(WRITE ${man_build_dir}/${program}.1 ".so man7/miro-plus.7\n")
    list(APPEND man_pages ${man_build_dir}/${program}.1)
  endif()
endforeach()
foreach(page IN LISTS man_sources)
  list(APPEND man_pages ${CMAKE_SOURCE_DIR}/docs/man/${page})
endforeach()

set(compressed_pages)
foreach(page IN LISTS man_pages)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "^.*\\.([1-9])$" "\\1" section ${name})
  set(compressed ${man_build_dir}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${page} ${compressed}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  list(APPEND compressed_pages ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man${section})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${compressed_pages})
add_dependencies(installed_files manual_pages package_changelog)
