# The Debian package: cpack -G DEB in the build tree makes kulmera_<version>_<arch>.deb of what
# cmake --install puts under /usr. Its library dependencies come from dpkg-shlibdeps over the
# program; what the program finds at run time without linking it is named here.
include(GNUInstallDirs)

set(KULMERA_PACKAGE_MAINTAINER "Kulmera <kulmera@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

# The manual page and the package's own documents; the changelog and the page compressed as
# Debian wants them (gzip -9, no name or time stamp inside, so the bytes do not change).
find_program(KULMERA_GZIP gzip REQUIRED)
set(_debian "${CMAKE_CURRENT_LIST_DIR}/debian")
set(_docs "${CMAKE_BINARY_DIR}/debian")
configure_file("${_debian}/changelog.in" "${_docs}/changelog" @ONLY)
configure_file("${_debian}/kulmera.1" "${_docs}/kulmera.1" @ONLY)
foreach(doc changelog kulmera.1)
    add_custom_command(OUTPUT "${_docs}/${doc}.gz"
        COMMAND "${KULMERA_GZIP}" -9 -n -c "${_docs}/${doc}" > "${_docs}/${doc}.gz"
        DEPENDS "${_docs}/${doc}"
        COMMENT "Compressing ${doc}")
endforeach()
add_custom_target(kulmera_docs ALL DEPENDS "${_docs}/changelog.gz" "${_docs}/kulmera.1.gz")
install(FILES "${_docs}/kulmera.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${_docs}/changelog.gz" "${_debian}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/kulmera")

set(CPACK_PACKAGE_NAME "kulmera")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Debian's package description is English, whatever the program speaks (translations of it are
# Debian's own business); the menu entry's texts come from the program's catalogues.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive 2-D gravity simulator in Polish and English")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
# Directories 0755 and files 0644 or 0755 whatever the umask of the machine that packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KULMERA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Text is drawn in these faces (Liberation first, else DejaVu); Qt's own texts in the Polish
# program (the file dialog, the buttons) come from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-dejavu-core")
# xdg-open shows the guide in the desktop's browser where no desktop portal does.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
# The extended description; the synopsis line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kulmera sets up a system of up to ten bodies, each with a name, a mass, a
starting position and a starting velocity, and shows them moving under their
mutual Newtonian attraction. The gravitational constant, the screen scale and
the time step are the user's to choose. Two demonstrations launch a satellite
at the first and the second cosmic velocity; the mouse measures positions and
pauses a body to show its data. Systems are saved to and loaded from text
files; example systems (the Earth and the Moon, the inner Solar System, a
binary star with a planet, the figure-eight three-body orbit, a Trojan body)
are included. The program speaks Polish, or English where the desktop or
the command line asks for it.")

include(CPack)
