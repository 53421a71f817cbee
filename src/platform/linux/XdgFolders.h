#pragma once
// The user's folders by the XDG base directory rules, read afresh at every
// call so that the environment decides.

#include <string>

namespace tv::platform::xdg {

// $HOME, or the home folder of the user's account.
std::string HomeFolder();
// $XDG_CONFIG_HOME, or ~/.config. A relative value counts as unset.
std::string ConfigHome();
// $XDG_DATA_HOME, or ~/.local/share.
std::string DataHome();
// XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (as xdg-user-dirs
// writes it), or ~/Desktop.
std::string DesktopFolder();

} // namespace tv::platform::xdg
