#pragma once
// The errors of the platform layer.
//
// As everywhere in the program, what() is the exact text the user sees; the
// error box adds the final period. All derive from std::runtime_error, so the
// one catch at the edge of an event handler shows any of them.

#include <stdexcept>
#include <string>

namespace tv::platform {

// A file could not be opened for reading:
//     Cannot open file "C:\notes.txt". The system cannot find the file specified
class EFileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file held more bytes than its reader takes:
//     Cannot open file "/home/ann/notes.txt". File too large
class EFileTooLargeError : public EFileOpenError {
public:
    using EFileOpenError::EFileOpenError;
};

// A file could not be created or replaced:
//     Cannot create file "/home/ann/notes.txt". Permission denied
class EFileCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writing stopped short, for example on a full disk: "Stream write error".
class EStreamWriteError : public std::runtime_error {
public:
    EStreamWriteError() : std::runtime_error("Stream write error") {}
};

// A registry write the system refused, or a value of an unexpected kind:
//     Failed to set data for 'DisplayName'
//     Failed to create key Software\Kelbrook
//     Invalid data type for 'AppData'
class ERegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings (INI) file could not be written: "Unable to write to <file name>".
class EProfileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file-system operation failed; carries the system's error code (errno on
// Linux, GetLastError() on Windows).
class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& message, int errorCode)
        : std::runtime_error(message), ErrorCode(errorCode) {}
    int ErrorCode;
};

} // namespace tv::platform
