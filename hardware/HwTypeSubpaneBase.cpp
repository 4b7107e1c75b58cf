/*
 * Turns the host's open data files and the record's stored rows into parallel lists of names,
 * titles, full paths and documents, where one index means one row throughout. RefreshDocumentList
 * builds the lists and only reads the rows; OpenDataFile goes the other way and writes a row, but
 * adds no texts to the lists, so a refresh has to follow before they show the new file. Documents
 * are reached through the host's document manager, asked for afresh on each call, and are kept as
 * plain pointers without a reference.
 */
#include "hardware/HwTypeSubpaneBase.h"

#include "base/StringOut.h"
#include "host/api/ICustomDocument.h"
#include "host/api/IKymoDocumentEnum.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/ISubject.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/SchedulePaths.h"

namespace KymoRecurra {

namespace {

constexpr char16_t kExtension[] = u".vyrkym";
constexpr UINT kNotFoundCaptionId = 215;
constexpr UINT kNotFoundQuestionId = 216;

ComPtr<IKymoDocumentManager> HostDocumentManager()
{
    ComPtr<IKymoDocumentManager> manager;
    if (IKymoApplication* application = GetHostApplication())
        application->GetDocumentManager(manager.Out());
    return manager;
}

// One listed row's three texts.
struct RowTexts {
    VYR::String name;
    VYR::String title;
    VYR::String fullPath;
};

// The name follows preferFullPath, whereas fullPath asks for the path regardless and holds the
// title with its extension only for a document without a path. The first failure ends the chain
// and leaves the later texts unset.
bool TextsOf(IUnknown* document, bool preferFullPath, RowTexts& texts)
{
    return HwTypeSubpaneBase::GetDocumentPath(0, document, &texts.name, preferFullPath) &&
           HwTypeSubpaneBase::GetDocumentTitle(0, document, &texts.title) &&
           HwTypeSubpaneBase::GetDocumentPath(0, document, &texts.fullPath, true);
}

VYR::String Text(const std::u16string& text)
{
    return VYR::String(text.c_str(), static_cast<std::ptrdiff_t>(text.size()));
}

LOGFONTW BoldOf(const owl::TFont& font)
{
    LOGFONTW bold{};
    font.GetObject(bold);
    bold.lfWeight = FW_BOLD;
    return bold;
}

} // namespace

// BoldOf can read mFont in the initialiser list because mFont is declared before mBoldFont in the
// class and is therefore built first.
HwTypeSubpaneBase::HwTypeSubpaneBase(HWND parent, owl::TResId resourceId, owl::TModule* module, KymoSchedGlobal* global,
                                     ISchedGlobalSettings* settings, TSchedHwType hwType)
    : TDialog(parent, resourceId, module), mGlobal(global), mSettings(settings), mHwType(hwType),
      mBoldFont(BoldOf(mFont))
{
}

HwTypeSubpaneBase::~HwTypeSubpaneBase() = default;

void HwTypeSubpaneBase::MeasureDialogUnits()
{
    // MapDialogRect turns these 4 by 8 dialog units into pixels for this dialog's font. On failure
    // mDialogUnits keeps its earlier value, zero at first.
    RECT units{0, 0, 4, 8};
    if (MapDialogRect(GetHandle(), &units))
        mDialogUnits = {units.right - units.left, units.bottom - units.top};
}

bool HwTypeSubpaneBase::GetDocumentTitle(LONG /*reserved*/, IUnknown* document, VYR::String* out)
{
    ComPtr<ICustomDocument> custom = QueryAs<ICustomDocument>(document, IID_ICustomDocument);
    if (!custom || out == nullptr)
        return false;
    VYR::String title;
    custom->GetTitle(VYR::BSTROut(title));
    *out = Text(ReplaceAll(title.View(), kExtension, u""));
    return true;
}

bool HwTypeSubpaneBase::GetDocumentPath(LONG /*reserved*/, IUnknown* document, VYR::String* out, bool preferFullPath)
{
    if (out == nullptr)
        return false;
    *out = VYR::String();
    // Both interfaces are required, even where the path alone would do; the output is already
    // empty by then, so a refusal leaves no old text in it.
    ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile);
    ComPtr<ICustomDocument> custom = QueryAs<ICustomDocument>(document, IID_ICustomDocument);
    if (!file || !custom)
        return false;
    file->GetPath(VYR::RepOut(*out));
    if (!preferFullPath || out->IsEmpty()) {
        VYR::String title;
        custom->GetTitle(VYR::BSTROut(title));
        std::u16string text(title.View());
        const std::u16string_view extension = kExtension;
        // The length test keeps the unsigned subtraction from wrapping: "run1" has 4 characters
        // against the extension's 7 and becomes "run1.vyrkym" without a comparison.
        if (text.size() < extension.size() ||
            text.compare(text.size() - extension.size(), extension.size(), extension) != 0)
            text += extension;
        *out = Text(text);
    }
    return true;
}

bool HwTypeSubpaneBase::RefreshDocumentList(bool preferFullPath, Rows& rows)
{
    mNames.clear();
    mTitles.clear();
    mFullPaths.clear();
    mDocuments.fill(nullptr);
    ComPtr<IKymoDocumentManager> manager = HostDocumentManager();
    ComPtr<IKymoDocumentEnum> documents;
    if (!manager || FAILED(manager->EnumDocuments(documents.Out())) || !documents)
        return false;

    std::vector<std::pair<IUnknown*, RowTexts>> others;
    ComPtr<IUnknown> document;
    ULONG fetched = 0;
    while (documents->Next(1, document.Out(), &fetched) == S_OK && fetched == 1 && document) {
        bool stored = false;
        // Rows are matched by pointer, and only if they have a stored path; such a document is
        // listed in its own row below and must not take a free one too.
        for (const SchedFileSlot& row : rows)
            stored = stored || (row.mHasPath && row.mDocument == document.Get());
        if (!stored) {
            RowTexts texts;
            // Eight other files are the most that could fit, so a ninth ends the search.
            if (!TextsOf(document.Get(), preferFullPath, texts) || others.size() == kRowCount)
                return false;
            others.emplace_back(document.Get(), texts);
        }
        document.Reset();
    }

    // The rows in order, so that list index and row index agree: a stored row in its place,
    // the other files (the last opened first) in the free rows.
    std::size_t lastFilled = 0;
    std::vector<RowTexts> listed(kRowCount);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const SchedFileSlot& row = rows[i];
        if (row.mHasPath) {
            // A stored file that is not open gets its texts from the path, and its mDocuments
            // entry stays null, which is how a sub-pane can tell it from an open one.
            if (row.mDocument == nullptr) {
                listed[i] = {row.mPath, Text(ReplaceAll(GetFileNameFromPath(row.mPath.View()), kExtension, u"")),
                             row.mPath};
            } else if (!TextsOf(row.mDocument, preferFullPath, listed[i])) {
                return false;
            }
            mDocuments[i] = row.mDocument;
        } else if (!others.empty()) {
            listed[i] = others.back().second;
            mDocuments[i] = others.back().first;
            others.pop_back();
        } else {
            continue;
        }
        // With stored rows 0 and 3 and one other file, that file goes to row 1, lastFilled ends at
        // 4, and row 2 is listed with empty texts.
        lastFilled = i + 1;
    }
    for (std::size_t i = 0; i < lastFilled; ++i) {
        mNames.push_back(listed[i].name);
        mTitles.push_back(listed[i].title);
        mFullPaths.push_back(listed[i].fullPath);
    }
    return others.empty();
}

bool HwTypeSubpaneBase::OpenDataFile(Rows& rows, int row, VYR::String* path, bool preferFullPath)
{
    ComPtr<IKymoDocumentManager> manager = HostDocumentManager();
    if (!manager || mGlobal == nullptr || row < 0 || static_cast<std::size_t>(row) >= kRowCount)
        return false;
    SchedFileSlot& slot = rows[static_cast<std::size_t>(row)];
    // Set for the whole exchange with the host, the question included, and cleared on each way
    // out.
    mGlobal->mOpeningDocument = true;
    ComPtr<IUnknown> document;
    if (FAILED(manager->OpenDocument(slot.mPath.Interface(), nullptr, 0, document.Out())) || !document) {
        VYR::String text;
        VYR::String caption;
        LoadResourceString(text, GetModuleInstance(), kNotFoundQuestionId, true);
        LoadResourceString(caption, GetModuleInstance(), kNotFoundCaptionId, true);
        if (MessageBoxW(GetHandle(), text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            mGlobal->mOpeningDocument = false;
            return false;
        }
        // Whether NewDocument succeeded is judged by the pointer alone, in the test below.
        document.Reset();
        manager->NewDocument(0, document.Out());
    }
    mGlobal->mOpeningDocument = false;
    if (!document)
        return false;
    if (mGlobal->mDocManager != nullptr) {
        if (ComPtr<ISubject> subject = QueryAs<ISubject>(document.Get(), IID_ISubject))
            subject->Attach(static_cast<IObserver*>(mGlobal));
    }
    mDocuments[static_cast<std::size_t>(row)] = document.Get();
    mGlobal->mActiveSlots.push_back(row);
    mGlobal->mActiveTxNumbers.push_back(slot.mTxNumber);
    slot.mDocument = document.Get();
    // Kept without a reference, as every row keeps its document.
    ComPtr<IKymoDocument> iface = QueryAs<IKymoDocument>(document.Get(), IID_IKymoDocument);
    slot.mDocumentIface = iface.Get();
    return GetDocumentPath(0, document.Get(), path, preferFullPath);
}

HRESULT HwTypeSubpaneBase::CloseAllHostDocuments()
{
    ComPtr<IKymoDocumentManager> manager = HostDocumentManager();
    ComPtr<IKymoDocumentEnum> documents;
    if (!manager || FAILED(manager->EnumDocuments(documents.Out())) || !documents)
        return E_FAIL;
    // Stays E_FAIL when the loop finds no document.
    HRESULT result = E_FAIL;
    ComPtr<IUnknown> document;
    ULONG fetched = 0;
    while (documents->Next(1, document.Out(), &fetched) == S_OK && fetched == 1 && document) {
        result = manager->CloseDocument(document.Get(), 0);
        document.Reset();
        // Anything but S_OK stops here, success codes such as S_FALSE included, and the remaining
        // files stay open.
        if (result != S_OK)
            return result;
    }
    return result;
}

} // namespace KymoRecurra
