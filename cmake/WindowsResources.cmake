# The Windows resources of a program, made at build time from the project's
# own files (packaging/windows/):
#   - the icon, tallyvane.ico, holding src/window/icons/tallyvane-*.png as they
#     are (packaging/windows/make-ico.py);
#   - the version information: product "Tallyvane Pro", company "Kelbrook", the
#     version of project() in the top CMakeLists.txt;
#   - the application manifest: the common controls 6, per-monitor DPI
#     awareness, run as the invoker.
#
#     tallyvane_windows_resources(TARGET DESCRIPTION [ICON])

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(TALLYVANE_ICON_IMAGES
    ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane-16.png
    ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane-24.png
    ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane-32.png
    ${PROJECT_SOURCE_DIR}/src/window/icons/tallyvane-48.png)
set(TALLYVANE_ICON ${PROJECT_BINARY_DIR}/windows/tallyvane.ico)
add_custom_command(OUTPUT ${TALLYVANE_ICON}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico.py
            ${TALLYVANE_ICON} ${TALLYVANE_ICON_IMAGES}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico.py ${TALLYVANE_ICON_IMAGES}
    COMMENT "Writing the program icon tallyvane.ico" VERBATIM)
# The programs in other folders wait for it through this target.
add_custom_target(tallyvane_icon DEPENDS ${TALLYVANE_ICON})

function(tallyvane_windows_resources target description)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "ICON" "" "")
    set(TALLYVANE_RESOURCE_NAME ${target})
    set(TALLYVANE_RESOURCE_FILE ${target}.exe)
    set(TALLYVANE_RESOURCE_DESCRIPTION "${description}")
    set(TALLYVANE_RESOURCE_COPYRIGHT "Copyright \\251 2026 Kelbrook. All rights reserved.")
    set(TALLYVANE_RESOURCE_VERSION_DOTS
        "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
    set(TALLYVANE_RESOURCE_VERSION_COMMAS
        "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(folder ${PROJECT_BINARY_DIR}/windows)
    set(TALLYVANE_RESOURCE_MANIFEST ${folder}/${target}.manifest)
    set(depends ${TALLYVANE_RESOURCE_MANIFEST})
    if(ARG_ICON)
        # The first icon resource is the one Explorer shows for the file.
        set(TALLYVANE_RESOURCE_ICON "1 ICON \"${TALLYVANE_ICON}\"")
        list(APPEND depends ${TALLYVANE_ICON})
    else()
        set(TALLYVANE_RESOURCE_ICON "")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tallyvane.manifest.in
        ${TALLYVANE_RESOURCE_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tallyvane.rc.in
        ${folder}/${target}.rc @ONLY)
    set_source_files_properties(${folder}/${target}.rc PROPERTIES OBJECT_DEPENDS "${depends}")
    target_sources(${target} PRIVATE ${folder}/${target}.rc)
    add_dependencies(${target} tallyvane_icon)
endfunction()
