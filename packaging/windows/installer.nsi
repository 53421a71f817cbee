; The Windows installer of Tallyvane Pro, made by scripts/build-windows:
;
;   makensis -DVERSION=1.2.0 -DFILES=files.nsh -DICON=tallyvane.ico -DOUTFILE=setup.exe installer.nsi
;
; It copies the application folder that the zip holds into
; "Program Files\Kelbrook\Tallyvane Pro" (FILES: one File line per file, in
; the order of install.txt, which is among them and lists every file and
; folder installed) and adds the shortcut "Tallyvane Pro" in the programs
; menu's folder "Tallyvane Pro". /S installs without a question.
;
; It writes no uninstaller and no entry among the installed programs: the
; program keeps its entry at every start, and "tallyvane /uninstall" removes
; what install.txt lists, the shortcuts and the programs menu's folder.
; A 64-bit installer, as the program is.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

Name "Tallyvane Pro"
OutFile "${OUTFILE}"
Icon "${ICON}"
InstallDir "$PROGRAMFILES64\Kelbrook\Tallyvane Pro"
BrandingText "Kelbrook"
ShowInstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tallyvane Pro"
VIAddVersionKey /LANG=1033 "CompanyName" "Kelbrook"
VIAddVersionKey /LANG=1033 "FileDescription" "Tallyvane Pro ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright © 2026 Kelbrook. All rights reserved."

Page directory
Page instfiles

Section "Tallyvane Pro"
    SetOverwrite on
    !include "${FILES}"
    ; Per user, as the program's uninstaller finds the programs menu.
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    CreateDirectory "$SMPROGRAMS\Tallyvane Pro"
    CreateShortcut "$SMPROGRAMS\Tallyvane Pro\Tallyvane Pro.lnk" "$INSTDIR\tallyvane.exe" "" \
        "$INSTDIR\tallyvane.exe" 0 SW_SHOWNORMAL "" "Convert a number into every unit of its family"
SectionEnd
