# Qt beside the window program on Windows, included by cmake/Install.cmake: the
# DLLs of the modules it uses, the windows platform plugin, the windowsvista
# style (the native look; without it Qt falls back to the plain Windows style),
# Qt's licence texts, and qt.conf, which keeps Qt's search for plugins inside
# the application folder. Appends what it installs to _installed, the install
# list. Qt for MinGW-w64 is built by scripts/lib/qt-windows.sh, its MinGW
# runtime linked in, so no runtime DLL joins them.

# Qt's targets where the install rules are (src/window finds its own).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(_qt_runtime
    "Qt6Core.dll|$<TARGET_FILE:Qt6::Core>"
    "Qt6Gui.dll|$<TARGET_FILE:Qt6::Gui>"
    "Qt6Widgets.dll|$<TARGET_FILE:Qt6::Widgets>"
    "platforms/qwindows.dll|$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>"
    "styles/qwindowsvistastyle.dll|$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>")
foreach(_entry ${_qt_runtime})
    string(REPLACE "|" ";" _entry "${_entry}")
    list(GET _entry 0 _name)
    list(GET _entry 1 _file)
    get_filename_component(_folder "${_name}" DIRECTORY)
    get_filename_component(_file_name "${_name}" NAME)
    install(FILES "${_file}" DESTINATION "${TALLYVANE_APP_FOLDER}/${_folder}" RENAME "${_file_name}"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND _installed "${_name}")
endforeach()
list(APPEND _installed "platforms/" "styles/")

file(WRITE ${PROJECT_BINARY_DIR}/qt.conf "[Paths]\r\nPrefix = .\r\nPlugins = .\r\n")
install(FILES ${PROJECT_BINARY_DIR}/qt.conf DESTINATION ${TALLYVANE_APP_FOLDER})
list(APPEND _installed qt.conf)

# The licence texts scripts/lib/qt-windows.sh gathers into Qt's folder.
get_filename_component(_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
if(IS_DIRECTORY "${_qt_prefix}/licenses")
    install(DIRECTORY "${_qt_prefix}/licenses/" DESTINATION "${TALLYVANE_APP_FOLDER}/licenses/Qt"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(GLOB_RECURSE _licences RELATIVE "${_qt_prefix}/licenses" "${_qt_prefix}/licenses/*")
    list(SORT _licences)
    set(_licence_folders "licenses/" "licenses/Qt/")
    foreach(_licence ${_licences})
        list(APPEND _installed "licenses/Qt/${_licence}")
        get_filename_component(_folder "${_licence}" DIRECTORY)
        while(_folder) # the folder and every folder holding it
            list(APPEND _licence_folders "licenses/Qt/${_folder}/")
            get_filename_component(_folder "${_folder}" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES _licence_folders)
    list(SORT _licence_folders) # a folder before the folders inside it
    list(APPEND _installed ${_licence_folders})
else()
    message(WARNING "No licence texts in ${_qt_prefix}/licenses: ship Qt's licences by hand")
endif()
