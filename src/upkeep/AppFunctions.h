#pragma once
// Helper routines shared by the settings file and the installation upkeep.
// They keep no state; DeleteTree and ConfirmYesNo show modal boxes through
// tv::platform::Dialogs().
//
// Texts are byte strings; "letter case" means the capitals A to Z only, so
// accented letters compare as they are.

#include "platform/Files.h"

#include <string>
#include <string_view>

namespace tv {

// Asks the shell to open `target` (a document, folder or address) with
// `parameters`, as the "open" action of the desktop does. Nothing is reported
// when it cannot be opened.
void ShellOpen(platform::TWindowHandle owner, const std::string& target,
               const std::string& parameters = {});

// Deletes `folder` (a path without a trailing separator) with everything in
// it, hidden and read-only entries included: each subfolder is emptied and
// removed before the next entry. A file that cannot be deleted brings up the
// warning "Cannot delete <path>" with Retry (try again) and Ignore (leave it
// and go on). Links to folders are removed, never followed, and so is `folder`
// itself when it is a link. Finally the folder
// itself is removed; when that fails (it is missing, or an ignored file is
// still in it) platform::EInOutError leaves DeleteTree at once, from any
// depth, and whatever was not yet taken stays.
void DeleteTree(const std::string& folder);

// True when `folder` holds no entry, hidden ones included, and also when it
// cannot be listed at all (a missing folder counts as empty). Never fails.
bool IsDirEmpty(const std::string& folder);

// The Yes/No confirmation box (caption "Confirm"); true for Yes.
bool ConfirmYesNo(const std::string& question);

// `source` with every occurrence of `find` replaced, left to right, without
// overlapping; inserted text is never searched again. An empty `find`
// changes nothing.
//     ReplaceAll("Tallyvane Pro", " ", "_") == "Tallyvane_Pro"
//     ReplaceAll("a", "a", "aa") == "aa"
std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement);

// Whether `text` begins / ends with `prefix` / `suffix`, ignoring letter case.
// An empty prefix or suffix always matches; a shorter text never does.
//     StartsWithText("c:\\dev\\", "C:\\DEV\\TV.EXE") == true
bool StartsWithText(std::string_view prefix, std::string_view text);
bool EndsWithText(std::string_view suffix, std::string_view text);

// `path` without one trailing "\" or "/": "a\\\\" -> "a\\", "" -> "".
std::string StripTrailingSlash(std::string_view path);

} // namespace tv
