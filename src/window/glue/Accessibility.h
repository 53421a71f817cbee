#pragma once
// What assistive technology (screen readers, voice control) sees of the
// program's controls where Qt's own description falls short. Installed once,
// before the first window is built; every call after the first does nothing.
//
//  - A combo box with an accessible name of its own (the value box, the
//    formatting choices) keeps that name whatever text it holds; its text is
//    its value, and it offers "Show menu" for its entries. (Qt on Linux names
//    a combo box after its text.) Without a name or a label it is known by
//    its text.
//  - The up-down control TUpDown is a spin button: its value is the number a
//    step starts from, within its range, and it offers "Increase" and
//    "Decrease", one step each.
//  - TLinkLabel is a link with the action "Press", which opens it.
//  - Splitter handles and tool bar separators are separators; the size grip
//    is a grip.
//  - Splitters, the status bar and the tool bar list their parts in the
//    order they stand on the screen, handles included, hidden parts last.

namespace tv {

void InstallAccessibleInterfaces();

} // namespace tv
