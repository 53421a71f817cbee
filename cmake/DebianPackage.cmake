# The Debian package tallyvane-pro, built by CPack from the install rules with
# TALLYVANE_DEB_LAYOUT (cmake/Install.cmake lays out the application folder):
#
#     cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYVANE_DEB_LAYOUT=ON \
#           -DTALLYVANE_TESTS=OFF -DTALLYVANE_BENCH=OFF
#     cmake --build build-deb
#     (cd build-deb && cpack -G DEB)        # build-deb/tallyvane-pro_<version>-1_amd64.deb
#     scripts/check-deb build-deb           # lintian and the other checks
#
# What it holds, below /usr:
#
#     lib/tallyvane-pro/                    the application folder: tallyvane, tallyvane-cli,
#                                           install.txt, package-managed
#     bin/tallyvane, bin/tallyvane-cli      relative links into it
#     share/applications/com.kelbrook.TallyvanePro.desktop
#     share/icons/hicolor/<n>x<n>/apps/com.kelbrook.TallyvanePro.png, scalable/apps/....svg
#     share/metainfo/com.kelbrook.TallyvanePro.metainfo.xml
#     share/man/man1/tallyvane.1.gz, tallyvane-cli.1.gz
#     share/bash-completion/completions/tallyvane-cli
#     share/doc/tallyvane-pro/copyright, changelog.Debian.gz
#     share/lintian/overrides/tallyvane-pro
#
# The package's dependencies come from the programs' shared libraries
# (dpkg-shlibdeps, package dpkg-dev), plus the fonts the window draws with
# (window/Fonts.cpp: Liberation Sans, Arial's metric twin).

if(NOT TALLYVANE_WINDOW)
    message(FATAL_ERROR "The Debian package needs the window program: TALLYVANE_WINDOW=ON")
endif()

set(TALLYVANE_APP_ID com.kelbrook.TallyvanePro)
set(TALLYVANE_RELEASE_DATE 2026-12-12)
set(TALLYVANE_DEB_RELEASE 1)
set(TALLYVANE_DEB_VERSION ${PROJECT_VERSION}-${TALLYVANE_DEB_RELEASE})
set(TALLYVANE_DEB_MAINTAINER "Kelbrook <tallyvane@kelbrook.com>")
set(_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(_staging ${PROJECT_BINARY_DIR}/deb)

# The programs in the search path: links relative to bin/, as Debian wants.
file(MAKE_DIRECTORY ${_staging}/bin)
foreach(program tallyvane tallyvane-cli)
    file(CREATE_LINK ../lib/tallyvane-pro/${program} ${_staging}/bin/${program} SYMBOLIC)
    install(FILES ${_staging}/bin/${program} DESTINATION bin)
endforeach()

# The menu entry, with the icon by its theme name, and the icons in every
# size the program draws, plus the scalable drawing.
install(FILES ${_packaging}/${TALLYVANE_APP_ID}.desktop DESTINATION share/applications)
foreach(size ${TALLYVANE_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${TALLYVANE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME ${TALLYVANE_APP_ID}.svg)

# The software centre's description.
configure_file(${_packaging}/${TALLYVANE_APP_ID}.metainfo.xml.in
    ${_staging}/${TALLYVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_staging}/${TALLYVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

install(FILES ${_packaging}/tallyvane-cli.bash-completion
    DESTINATION share/bash-completion/completions RENAME tallyvane-cli)

# Manual pages and the changelog, compressed as Debian wants them: gzip -9n
# (no name, no time stamp, so the package builds the same every time).
execute_process(COMMAND date -u -R -d "${TALLYVANE_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE TALLYVANE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
configure_file(${_packaging}/changelog.in ${_staging}/changelog.Debian @ONLY)
set(_compressed)
foreach(source ${_packaging}/tallyvane.1 ${_packaging}/tallyvane-cli.1 ${_staging}/changelog.Debian)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${_staging}/${name}.gz
        COMMAND gzip -9nc ${source} > ${_staging}/${name}.gz
        DEPENDS ${source} VERBATIM)
    list(APPEND _compressed ${_staging}/${name}.gz)
endforeach()
add_custom_target(tallyvane_deb_files ALL DEPENDS ${_compressed})
install(FILES ${_staging}/tallyvane.1.gz ${_staging}/tallyvane-cli.1.gz DESTINATION share/man/man1)
install(FILES ${_packaging}/copyright ${_staging}/changelog.Debian.gz
    DESTINATION share/doc/tallyvane-pro)
install(FILES ${_packaging}/lintian-overrides DESTINATION share/lintian/overrides RENAME tallyvane-pro)

# Stripped as dh_strip does it: the symbols, and the .comment and .note
# sections that name the compiler.
install(CODE "
    foreach(program tallyvane tallyvane-cli)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TALLYVANE_APP_FOLDER}/\${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyvane-pro)
set(CPACK_PACKAGE_VENDOR Kelbrook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TALLYVANE_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "unit converter with a result line for every unit")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Tallyvane Pro converts a number between units of measure. Type a number,
pick a family of measures (area, bits and bytes, currency, distance, mass,
temperature, time, volume) and a unit: the window shows the number in
every unit of the family, one line per unit, in a general format or with
fixed decimals, digit grouping and the decimal separator you choose.
Lines go to the clipboard or into a notes pad that saves plain text files.

The command-line companion tallyvane-cli prints the same lines for
scripts and batch work.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TALLYVANE_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYVANE_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.kelbrook.com/tallyvane-pro)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
