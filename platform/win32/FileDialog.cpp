/*
 * Offers the open and save dialogs as one question to ModalScript, which answers with a path or
 * with none. Run checks the caller's structure, describes the dialog in a Moment and passes
 * Complete along as the check that finishes a path or says why it is refused. An accepted path may
 * still need a Yes from MayReplace before Hand writes it into the caller's buffers. The reason for
 * a failure stays in a per-thread code that CommDlgExtendedError reads.
 */
#include "platform/win32/FileDialog.h"

#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
// Run fails with CDERR_INITIALIZATION when any of these is set, before anything is asked.
constexpr DWORD kFlagsNotOffered = OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE;
// A filter longer than this is not a caller's list of types but a missing double NUL.
constexpr std::size_t kFilterLimit = 32768;
// Overwrite questions answered No before the dialog gives up waiting for a path.
constexpr int kMaxAnswers = 32;

// Reset at the start of each Run, so it speaks only of this thread's latest dialog.
thread_local DWORD tLastError = 0;

struct FileType {
    std::u16string description;
    std::u16string patterns;
};

// Description and pattern pairs up to the double NUL; a description without its pattern ends
// the list, as it does on Windows.
std::vector<FileType> FileTypes(LPCWSTR filter)
{
    std::vector<FileType> types;
    if (filter == nullptr)
        return types;
    std::size_t at = 0;
    // Reads one part and steps over its NUL. An empty part means the list has ended, and reaching
    // the limit counts as an end too. For "Text\0*.txt\0\0" the third call starts at index 11, on
    // the second NUL, and stops the loop with one pair stored.
    auto next = [&](std::u16string& part) {
        part.clear();
        while (at < kFilterLimit && filter[at] != 0)
            part += filter[at++];
        ++at;
        return !part.empty() && at < kFilterLimit;
    };
    FileType type;
    while (next(type.description) && next(type.patterns))
        types.push_back(type);
    return types;
}

// A null text gives an empty string. The limit stops the reading in a buffer that has no NUL.
std::u16string TextOf(LPCWSTR text, std::size_t limit = kFilterLimit)
{
    std::u16string result;
    for (std::size_t i = 0; text != nullptr && i < limit && text[i] != 0; ++i)
        result += text[i];
    return result;
}

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

bool IsNativePath(std::u16string_view path)
{
    return !path.empty() && path[0] == u'/';
}

bool IsDriveLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A path that names its own place: a drive, a root, a network share or a native path.
bool IsRooted(std::u16string_view path)
{
    if (!path.empty() && IsSeparator(path[0]))
        return true;
    // "C:a.txt" counts as rooted as well, so the initial folder is not put before it.
    return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':';
}

std::u16string Joined(const std::u16string& folder, const std::u16string& name)
{
    if (folder.empty())
        return name;
    if (IsSeparator(folder.back()))
        return folder + name;
    return folder + (IsNativePath(folder) ? u'/' : u'\\') + name;
}

// Index just after the last separator or the drive's colon: 8 for "C:\maps\a.txt", 2 for
// "C:a.txt", 0 for a bare name. A path ending in a separator gives its own length, which means an
// empty name.
std::size_t NameStart(std::u16string_view path)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsSeparator(path[i]) || (i == 1 && path[i] == u':'))
            start = i + 1;
    }
    return start;
}

// Answers an empty string when the path is acceptable. A colon passes only as the second character
// after a drive letter, so "C:\a:b" is refused.
std::u16string BadCharacter(std::u16string_view path)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        const bool driveColon = c == u':' && i == 1 && IsDriveLetter(path[0]);
        if (c < 0x20 || (c == u':' && !driveColon) || std::u16string_view(u"<>\"|?*").find(c) != std::u16string_view::npos)
            return u"\"" + std::u16string(path) + u"\" holds a character that no file name can hold";
    }
    return {};
}

bool IsFolder(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The path as the dialog hands it out, or the reason it cannot.
std::u16string Complete(std::u16string& path, const OPENFILENAMEW& dialog, DWORD& error)
{
    // Set ahead for the refusals below; only the buffer check replaces it, and success clears it.
    error = FNERR_INVALIDFILENAME;
    if (std::u16string bad = BadCharacter(path); !bad.empty())
        return bad;
    if (!IsRooted(path))
        path = Joined(TextOf(dialog.lpstrInitialDir, MAX_PATH), path);
    const std::size_t nameStart = NameStart(path);
    // A view into path, which the append below may reallocate, so it must not be read after that.
    // nameStart stays valid because only the end of the path grows.
    const std::u16string_view name = std::u16string_view(path).substr(nameStart);
    if (name.empty() || name == u"." || name == u"..")
        return u"\"" + path + u"\" names a folder, not a file";
    if (IsFolder(path))
        return u"\"" + path + u"\" is a folder, not a file";
    const std::u16string extension = TextOf(dialog.lpstrDefExt, MAX_PATH);
    if (name.find(u'.') == std::u16string_view::npos && !extension.empty())
        path += u"." + extension;
    // Asked again because the added extension may have turned the path into the name of an
    // existing folder.
    if (IsFolder(path))
        return u"\"" + path + u"\" is a folder, not a file";
    // Tested with the extension in place: "notes" with the default "txt" must exist as
    // "notes.txt".
    if ((dialog.Flags & OFN_FILEMUSTEXIST) != 0 && !IsFile(path))
        return u"\"" + path + u"\" is not there, and this dialog takes only a file that exists";
    const std::u16string folder = path.substr(0, nameStart);
    // The folder is empty only for a bare name without an initial folder, and then there is
    // nothing to test.
    if ((dialog.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !folder.empty() && !IsFolder(folder))
        return u"the folder \"" + folder + u"\" is not there, and this dialog takes only a folder that exists";
    // The extra one is the closing NUL: 259 characters fit a buffer of 260, 260 do not.
    if (path.size() + 1 > dialog.nMaxFile) {
        error = FNERR_BUFFERTOOSMALL;
        return u"\"" + path + u"\" is longer than the caller's buffer of " +
               Utf8ToUtf16(std::to_string(dialog.nMaxFile)) + u" characters";
    }
    error = 0;
    return {};
}

ModalScript::Moment MomentOf(const OPENFILENAMEW& dialog, bool save)
{
    ModalScript::Moment moment;
    moment.kind = ModalScript::kFileDialogKind;
    moment.caption = dialog.lpstrTitle != nullptr ? TextOf(dialog.lpstrTitle, MAX_PATH) : save ? u"Save As" : u"Open";
    moment.style = dialog.Flags;
    moment.owner = dialog.hwndOwner;
    const std::vector<FileType> types = FileTypes(dialog.lpstrFilter);
    std::u16string lines;
    // The text lists the descriptions alone; the offered "types" add each pattern after a tab.
    for (const FileType& type : types) {
        if (!moment.text.empty())
            moment.text += u'\n';
        moment.text += type.description;
        if (!lines.empty())
            lines += u'\n';
        lines += type.description + u'\t' + type.patterns;
    }
    moment.offered[u"folder"] = TextOf(dialog.lpstrInitialDir, MAX_PATH);
    moment.offered[u"file"] = TextOf(dialog.lpstrFile, dialog.nMaxFile);
    moment.offered[u"types"] = lines;
    // The caller counts filters from 1, so 2 shows types[1]. 0 is taken as the first, and an index
    // past the list offers an empty pattern.
    const std::size_t shown = dialog.nFilterIndex > 0 ? dialog.nFilterIndex - 1 : 0;
    moment.offered[u"type"] = shown < types.size() ? types[shown].patterns : std::u16string();
    moment.offered[u"extension"] = TextOf(dialog.lpstrDefExt, MAX_PATH);
    return moment;
}

// Windows' own question before a file is replaced.
bool MayReplace(const OPENFILENAMEW& dialog, const std::u16string& path, const std::u16string& caption)
{
    const std::u16string name = path.substr(NameStart(path));
    const std::u16string text = name + u" already exists.\nDo you want to replace it?";
    return MessageBoxW(dialog.hwndOwner, text.c_str(), (u"Confirm " + caption).c_str(), MB_YESNO | MB_ICONWARNING) ==
           IDYES;
}

void Hand(OPENFILENAMEW& dialog, const std::u16string& path)
{
    // Complete has already made sure that the path and its NUL fit here.
    wcsncpy16(dialog.lpstrFile, path.c_str(), dialog.nMaxFile);
    const std::size_t nameStart = NameStart(path);
    const std::size_t dot = path.rfind(u'.');
    dialog.nFileOffset = static_cast<WORD>(nameStart);
    // Only a dot inside the name counts: "C:\maps\a.txt" gives 10, while "C:\v1.2\readme" gives 0.
    dialog.nFileExtension = static_cast<WORD>(dot != std::u16string::npos && dot >= nameStart ? dot + 1 : 0);
    if (dialog.lpstrFileTitle != nullptr)
        wcsncpy16(dialog.lpstrFileTitle, path.c_str() + nameStart, dialog.nMaxFileTitle);
}

BOOL Run(LPOPENFILENAMEW dialog, bool save)
{
    tLastError = 0;
    // Checked before the other fields are read, since a structure of another size may be laid out
    // differently.
    if (dialog == nullptr || dialog->lStructSize != sizeof(OPENFILENAMEW)) {
        tLastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (dialog->lpstrFile == nullptr || dialog->nMaxFile == 0 || (dialog->Flags & kFlagsNotOffered) != 0) {
        tLastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    for (int answers = 0; answers < kMaxAnswers; ++answers) {
        ModalScript::Moment moment = MomentOf(*dialog, save);
        // Copied because the moment is moved away below, while MayReplace still needs the caption.
        const std::u16string caption = moment.caption;
        DWORD error = 0;
        const ModalScript::PathAnswer answer = ModalScript::AnswerPath(
            std::move(moment), [&](std::u16string& path) { return Complete(path, *dialog, error); });
        if (!answer.chosen) {
            // This is 0 if no path was ever put to Complete, which reads as a plain cancel;
            // otherwise it is the code from the last path checked.
            tLastError = error;
            return FALSE;
        }
        // On No the loop asks afresh. Nothing has been handed out yet, so the caller's structure
        // still describes the same dialog.
        if (save && (dialog->Flags & OFN_OVERWRITEPROMPT) != 0 && IsFile(answer.path) &&
            !MayReplace(*dialog, answer.path, caption))
            continue;
        Hand(*dialog, answer.path);
        return TRUE;
    }
    // Too many refusals to overwrite end like a cancel, with no error code set here.
    return FALSE;
}

} // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW dialog)
{
    return Run(dialog, false);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog)
{
    return Run(dialog, true);
}

DWORD CommDlgExtendedError()
{
    return tLastError;
}
