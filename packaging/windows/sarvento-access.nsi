; The Windows installer of Sarvento Access: installs for the current user alone (no administrator),
; creates the Start-menu shortcut carrying the program's application user model id, and registers
; the uninstaller under the user's "Apps & features".
;
;   makensis -DVERSION=0.1.0 -DPAYLOAD=<windeployqt folder> -DOUTFILE=sarvento-access-0.1.0-win64.exe sarvento-access.nsi
;
; PAYLOAD is the folder that the build's "deploy" step filled: sarvento_access.exe, the Qt libraries and
; plugins windeployqt copied next to it, and the other libraries from vcpkg.

; The program is 64-bit, and so is the installer that sets it up.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "Give the version: -DVERSION=x.y.z"
!endif
!ifndef PAYLOAD
  !error "Give the deployed program's folder: -DPAYLOAD=<folder>"
!endif
!ifndef OUTFILE
  !define OUTFILE "sarvento-access-${VERSION}-win64.exe"
!endif

!define NAME "Sarvento Access"
!define PUBLISHER "Sarvento"
!define EXE "sarvento_access.exe"
; The same id as Win32AppId::id in src/host/win32/win32_app_id.h.
!define AUMID "co.id.sarvento.Access"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${AUMID}"

!include "MUI2.nsh"
!include "LogicLib.nsh"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "Software\${PUBLISHER}\${NAME}" "InstallDir"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${NAME} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "2026 ${PUBLISHER}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Indonesian"
!insertmacro MUI_LANGUAGE "English"

; Writes the application user model id into a shortcut (PKEY_AppUserModel_ID, through IPropertyStore),
; so that the taskbar and the notifications group the program's windows under the shortcut.
; $0: the shortcut's path. Sets $1 to 0 when the id was written.
Function SetShortcutAppId
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  StrCpy $1 1
  ; CLSID_ShellLink, IID_IShellLinkW
  System::Call 'ole32::CoCreateInstance(g "{00021401-0000-0000-C000-000000000046}", p 0, i 1, \
      g "{000214F9-0000-0000-C000-000000000046}", *p .r2) i .r7'
  ${If} $7 = 0
    ; IPersistFile: Load (5), Save (6)
    System::Call '$2->0(g "{0000010B-0000-0000-C000-000000000046}", *p .r3) i .r7'
    ${If} $7 = 0
      System::Call '$3->5(w r0, i 2) i .r7'
      ; IPropertyStore: SetValue (6), Commit (7)
      System::Call '$2->0(g "{886D8EEB-8CF2-4446-8D02-CDBA1DBDCF99}", *p .r4) i .r7'
      ${If} $7 = 0
        System::Call '*(g "{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}", i 5) p .r5'
        System::Call '*(&w128 "${AUMID}") p .r6'
        ; A PROPVARIANT of type VT_LPWSTR (31) that points at the id.
        System::Call '*(&i2 31, &i2 0, &i2 0, &i2 0, p r6, p 0) p .r7'
        System::Call '$4->6(p r5, p r7) i .r1'
        ${If} $1 = 0
          System::Call '$4->7() i .r1'
        ${EndIf}
        System::Free $7
        System::Free $6
        System::Free $5
        System::Call '$4->2()'
      ${EndIf}
      ${If} $1 = 0
        System::Call '$3->6(p 0, i 1) i .r1'
      ${EndIf}
      System::Call '$3->2()'
    ${EndIf}
    System::Call '$2->2()'
  ${EndIf}
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "Software\${PUBLISHER}\${NAME}" "InstallDir" "$INSTDIR"

  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
  StrCpy $0 "$SMPROGRAMS\${NAME}.lnk"
  Call SetShortcutAppId
  ${If} $1 <> 0
    DetailPrint "The shortcut keeps no application id (error $1); notifications still show."
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The program's own start-with-Windows entry (see src/host/win32/win32_run_entry.*) goes too.
  DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "${NAME}"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\${PUBLISHER}\${NAME}"
SectionEnd
