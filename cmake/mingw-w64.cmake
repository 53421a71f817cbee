# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads
# variant, which std::thread and std::mutex need), running the tests under Wine:
#
#     cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#           -DTALLYVANE_WINDOW=OFF -DTALLYVANE_BENCH=OFF
#     cmake --build build-win32
#     (cd build-win32 && WINEPREFIX=$PWD/wineprefix WINEDEBUG=-all ctest)
#
# With the window program: -DTALLYVANE_WINDOW=ON -DTALLYVANE_QT_WINDOWS=<Qt's folder>
# (scripts/build-windows does all of it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALLYVANE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALLYVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLYVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLYVANE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALLYVANE_MINGW_PREFIX})
# A Qt 6 for MinGW-w64 installed elsewhere (scripts/lib/qt-windows.sh builds
# one into a cache folder): searched for packages and libraries as well.
set(TALLYVANE_QT_WINDOWS "" CACHE PATH "Folder of a Qt 6 built for MinGW-w64")
if(TALLYVANE_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TALLYVANE_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest starts every test program through Wine. The 64-bit loader is used
# directly: the `wine` wrapper also looks for the 32-bit one and complains.
find_program(TALLYVANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TALLYVANE_WINE NAMES wine64 wine)
if(TALLYVANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TALLYVANE_WINE})
endif()
