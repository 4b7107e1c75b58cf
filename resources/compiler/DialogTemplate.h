// The dialog source: one dialog template, compiled into the extended template layout
// (DLGTEMPLATEEX, then one DLGITEMTEMPLATEEX per control, little-endian, UTF-16 texts) that
// CreateDialogIndirectParamW takes.
//
//   # comment
//   dialog 167                     the id (1 to 65535) or a quoted name: dialog "INVALIDSETTINGSDLG"
//   language 0409                  hex; defaults to language-neutral (0)
//   size 378 186                   width and height in dialog units, required
//   caption "Recurra Settings"     defaults to none
//   font 8 "MS Shell Dlg 2"        point size and face, then optional weight, italic and
//                                  character set (400 0 1); a font adds DS_SETFONT
//   style WS_CHILD | DS_CONTROL    style names or hex numbers joined by |; NOT X removes X
//   exstyle 0x00010000
//   control 1166 button "Files" 6 2 366 180 BS_GROUPBOX | WS_TABSTOP
//
// A control line gives the id (0 to 65535, or -1), the class, the quoted text, x, y, width
// and height in dialog units, and optionally its style. Every control has WS_CHILD and
// WS_VISIBLE unless its style says NOT WS_VISIBLE. The classes button, edit, static, listbox,
// scrollbar and combobox become the ordinals 0x80 to 0x85; any other class is kept by name.
#pragma once

#include <string>
#include <vector>

namespace ResourceSource {

struct DialogTemplate {
    std::vector<unsigned char> bytes;
    unsigned id = 0;     // 0 when named
    std::u16string name; // when named
    unsigned language = 0;
    std::string sourceName; // the file, for the generated comment
};

// Throws std::runtime_error naming the file and, for a malformed line, the line.
DialogTemplate ReadDialogTemplate(const std::string& path);

} // namespace ResourceSource
