#pragma once
// What assistive technology (screen readers, voice control) sees of the
// program's controls where Qt's own description falls short. Installed once,
// before the first window is built; every call after the first does nothing.
//
//  - An editable combo box with an accessible name of its own (the value box)
//    keeps that name whatever text it holds; its text is its value, and it
//    offers "Show menu" for its presets. (Qt names such a box after its text.)
//  - The up-down control TUpDown is a spin button: its value is the number a
//    step starts from, within its range, and it offers "Increase" and
//    "Decrease", one step each.
//  - TLinkLabel is a link with the action "Press", which opens it.
//  - Splitter handles are separators; the size grip is a grip.
//  - A splitter lists its parts in the order they stand on the screen, top
//    to bottom and left to right, handles included.

namespace tv {

void InstallAccessibleInterfaces();

} // namespace tv
