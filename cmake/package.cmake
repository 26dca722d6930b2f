# The Debian package (cpack -G DEB in the build directory; scripts/package.sh makes it from a clean
# build): what install.cmake installs, under /usr, with stripped programs. The libraries the
# programs link are found by dpkg-shlibdeps; what they need besides is listed here.
include_guard(GLOBAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME miro-plus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "MIRO-PLUS for Linux")
set(MIRO_PACKAGE_CONTACT "MIRO-PLUS for Linux <maintainers@miro-plus.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${MIRO_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small-business invoicing suite: reports, settings and packing lists")
set(CPACK_PACKAGE_DESCRIPTION
"The reports, reconfigure and packing-list programs of the MIRO-PLUS 3.6\n\
invoicing suite for small businesses, running in a Linux terminal on the\n\
suite's own DOS data files, byte for byte: kvreport (income breakdown,\n\
receivables, unpaid search, printed ledgers, statements, directories,\n\
telephone lists, mailing labels, re-billing), cnf-kv36 (settings, backup,\n\
restore and erase of the data files) and cratedoc (packing lists).\n\
kv, the main program, keeps the customers and invoices and starts them;\n\
kvdata makes, checks, imports, exports and re-indexes data directories;\n\
kvprint turns print jobs into PDF files or prints them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# kvprint draws its pages in DejaVu Sans Mono (found through fontconfig, not linked) and prints
# through the CUPS command lp, which MIRO_LPT1 may also name.
if(TARGET kvprint)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")

include(CPack)
