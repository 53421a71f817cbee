# The installation: one application folder (the install prefix) holding the
# programs, their resources in subfolders, and "install.txt", the list of
# everything installed there, relative to the folder, which the uninstaller
# ("tallyvane /uninstall") works through:
#
#     <prefix>/tallyvane            <prefix>/tallyvane-cli
#     <prefix>/icons/tallyvane-16.png ... tallyvane-48.png
#     <prefix>/install.txt
#
# The desktop entry "Tallyvane Pro.desktop" goes into the user's Programs
# folder ($XDG_DATA_HOME/applications) with TALLYVANE_INSTALL_SHORTCUT, or by
# installing the component "shortcut" on its own: it is the shortcut that the
# uninstaller removes, and not in the install list.
#
#     cmake --install build --prefix "$HOME/Apps/Tallyvane Pro"
#     cmake --install build --prefix "$HOME/Apps/Tallyvane Pro" --component shortcut
#
# With TALLYVANE_DEB_LAYOUT the same rules lay out the Debian package instead
# (prefix /usr): the application folder is lib/tallyvane-pro, without icons but
# with the marker file "package-managed" (upkeep/CopyKind.h), which tells
# the program that the package manager owns it; cmake/DebianPackage.cmake adds
# the links in bin/, the desktop entry, the theme icons and the rest.

option(TALLYVANE_INSTALL_SHORTCUT "Install the desktop entry into the user's Programs folder" OFF)

set(TALLYVANE_ICON_SIZES 16 24 32 48)
if(TALLYVANE_DEB_LAYOUT)
    # Keep the name in step with kPackageMarkerName in upkeep/CopyKind.h.
    file(WRITE ${PROJECT_BINARY_DIR}/package-managed
        "Installed by the Debian package tallyvane-pro; remove it with: sudo apt remove tallyvane-pro\n")
    install(FILES ${PROJECT_BINARY_DIR}/package-managed DESTINATION ${TALLYVANE_APP_FOLDER})
    set(_installed package-managed)
else()
    set(_installed "icons/")
    foreach(size ${TALLYVANE_ICON_SIZES})
        install(FILES ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane-${size}.png DESTINATION icons)
        list(APPEND _installed "icons/tallyvane-${size}.png")
    endforeach()
endif()
list(APPEND _installed tallyvane-cli)
if(TALLYVANE_WINDOW)
    list(APPEND _installed tallyvane)
endif()
if(WIN32 AND TALLYVANE_WINDOW)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsQtRuntime.cmake)
endif()
list(APPEND _installed install.txt)

if(WIN32)
    # Every file first, then the folders, each after the folder holding it:
    # the uninstaller removes the folders last to first, once they are empty.
    set(_folders ${_installed})
    list(FILTER _folders INCLUDE REGEX "/$")
    list(FILTER _installed EXCLUDE REGEX "/$")
    list(APPEND _installed ${_folders})
    list(TRANSFORM _installed APPEND ".exe" REGEX "^tallyvane(-cli)?$")
    set(_newline "\r\n")
else()
    set(_newline "\n")
endif()
list(JOIN _installed "${_newline}" _list)
if(WIN32)
    # Backslashes only in the joined text: in a CMake list, a folder entry's
    # final backslash would escape the semicolon after it and be lost.
    string(REPLACE "/" "\\" _list "${_list}")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/install.txt "${_list}${_newline}")
install(FILES ${PROJECT_BINARY_DIR}/install.txt DESTINATION ${TALLYVANE_APP_FOLDER})

if(UNIX AND NOT TALLYVANE_DEB_LAYOUT)
    set(_shortcut [[
        set(programs "$ENV{XDG_DATA_HOME}")
        if(programs STREQUAL "")
            set(programs "$ENV{HOME}/.local/share")
        endif()
        set(programs "$ENV{DESTDIR}${programs}/applications")
        set(app "${CMAKE_INSTALL_PREFIX}")
        file(MAKE_DIRECTORY "${programs}")
        file(WRITE "${programs}/Tallyvane Pro.desktop"
"[Desktop Entry]
Type=Application
Name=Tallyvane Pro
GenericName=Unit Converter
Comment=Convert a number into every unit of its family of measures
Exec=\"${app}/tallyvane\"
Icon=${app}/icons/tallyvane-48.png
Terminal=false
Categories=Utility;Calculator;
StartupWMClass=tallyvane
")
        message(STATUS "Installing: ${programs}/Tallyvane Pro.desktop")
    ]])
    install(CODE "${_shortcut}" COMPONENT shortcut EXCLUDE_FROM_ALL)
    if(TALLYVANE_INSTALL_SHORTCUT)
        install(CODE "${_shortcut}")
    endif()
endif()

if(TALLYVANE_DEB_LAYOUT)
    include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
endif()
