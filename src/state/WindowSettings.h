#pragma once
// The window's state in the settings file (tallyvane.ini), through the
// platform's profile functions, one value per call, so that no file stays
// open and two running copies share the file: the copy closed last decides
// what the next start finds.
//
//   [Form]      Top, Left, Width, Height   the outer bounds
//   [Settings]  UseFormat                  "Format result": 1 ticked, 0 not
//               cb1, cb2, cb3              the three lists' entry indexes, -1 for none
//               Family, Unit               by description
//               MoreFamilies               1 or 0; written only once it has been set
//
// Values are written in that order. A first close into a missing file gives
//
//     [Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n
//     [Settings]\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\ncb3=9\r\nFamily=Area\r\nUnit=Acres\r\n

#include "state/WindowState.h"

#include <string>

namespace tv {

// The state that `file` holds. A value that is missing, or no integer where
// an integer belongs (platform::ParseProfileInteger), keeps that of
// `current`; "UseFormat" and "MoreFamilies" are true for any integer but 0;
// list indexes are kept as the file has them, whatever the lists offer.
// "MoreFamilies" counts only when it has a value: a value that is no integer
// reads as off. A missing or unreadable file gives `current`.
TWindowState ReadWindowState(const std::string& file, const TWindowState& current);

// Writes every value of `state` into `file`, key by key in the order above,
// each replacing its key where it stands; other lines stay as they are.
// "MoreFamilies" is written only when it is set. Throws
// platform::EProfileWriteError when the file cannot be written; the keys after
// the one that failed are not written.
void WriteWindowState(const std::string& file, const TWindowState& state);

} // namespace tv
