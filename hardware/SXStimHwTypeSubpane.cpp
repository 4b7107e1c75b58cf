/*
 * Moves the baseline switch and voltage between the stimulator's record and the page's controls.
 * SetupWindow fills the controls, gives the edit its range and sets mSetUp last; from then on
 * clicks and typing lead to CheckBaseline, which changes the marker and not the record. CanClose
 * writes the record, after the range check and before the look at the data-file rows and the
 * base's own check.
 */
#include "hardware/SXStimHwTypeSubpane.h"

#include "base/LocaleInfo.h"
#include "base/OFormatStringStream.h"
#include "controls/DialogSettingsWarningDlg.h"
#include "controls/FltRangeValidator.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

#include <cmath>

namespace KymoRecurra {

namespace {

constexpr UINT kInvalidTitleId = 134;
constexpr UINT kInvalidContentId = 135;
constexpr UINT kFileNotOpenId = 220;
constexpr UINT kCaptionId = 116;
// What CanClose reads of the field.
constexpr int kReadCharacters = 29;
constexpr std::int32_t kDefaultPrecision = 9;

// Each loaded once.
const VYR::String& ModuleString(UINT id)
{
    struct Loaded {
        UINT id;
        VYR::String text;
    };
    static Loaded strings[] = {{kInvalidTitleId, {}}, {kInvalidContentId, {}}, {kFileNotOpenId, {}}, {kCaptionId, {}}};
    for (Loaded& loaded : strings) {
        // An id outside the table ends in the empty text below, so a new message needs its own
        // entry in `strings`.
        if (loaded.id != id)
            continue;
        // An empty text counts as not yet loaded, so a load that yields nothing is tried again at
        // the next call.
        if (loaded.text.IsEmpty())
            LoadResourceString(loaded.text, GetModuleInstance(), id, true);
        return loaded.text;
    }
    static const VYR::String none;
    return none;
}

// `value` to `digits` significant digits; a value that cannot be rounded stays as it is.
double RoundToDigits(double value, std::int32_t digits)
{
    if (value == 0.0)
        return value;
    // The exponent is the logarithm rounded to the nearest whole number. With 3 digits, 4.5678 has
    // logarithm 0.66, so exponent 1 and scale 100; 456.78 plus 0.5 is floored to 457 and gives
    // 4.57.
    const double exponent = std::floor(std::log10(std::fabs(value)) + 0.5);
    const double scale = std::pow(10.0, digits - exponent);
    const double rounded = std::floor(scale * value + 0.5) / scale;
    // For a value near 1e-310 the scale overflows to infinity, and infinity divided by infinity is
    // not a number; the value itself is then returned.
    return std::isfinite(rounded) ? rounded : value;
}

// Clears the flag on every way out of the scope, an exception included. It sets false and not the
// earlier value, so two of them on one flag must not be nested.
class SetWhileAlive {
public:
    explicit SetWhileAlive(bool& flag) : mFlag(flag) { mFlag = true; }
    ~SetWhileAlive() { mFlag = false; }
    SetWhileAlive(const SetWhileAlive&) = delete;
    SetWhileAlive& operator=(const SetWhileAlive&) = delete;

private:
    bool& mFlag;
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(SXStimHwTypeSubpane, HwTypeSubpaneBase)
    EV_CHILD_NOTIFY(kBaselineCheckId, BN_CLICKED, BaselineClicked),
    EV_CHILD_NOTIFY(kBaselineEditId, EN_CHANGE, BaselineChanged),
END_RESPONSE_TABLE;
// clang-format on

SXStimHwTypeSubpane::SXStimHwTypeSubpane(HWND parent, owl::TResId resourceId, KymoSchedGlobal* global,
                                         ISchedGlobalSettings* settings, int /*unused*/,
                                         std::vector<SchedSettingsEntry>* entries, owl::TModule* module)
    : HwTypeSubpaneBase(parent, resourceId, module, global, settings, kHwTypeSXStim), mEntries(entries),
      mBaselineCheck(new TwoStateCheckBox(this, kBaselineCheckId)),
      mBaselineEdit(new DoubleEdit(this, kBaselineEditId, 0, false)),
      mBaselineError(new VYRControls::ErrorProvider(this, kBaselineErrorId))
{
}

SXStimHwTypeSubpane::~SXStimHwTypeSubpane()
{
    delete mBaselineError;
    delete mBaselineEdit;
    delete mBaselineCheck;
}

// The result points into the engine's vector and would dangle once that grows, so callers fetch it
// anew and do not keep it.
SchedSettings* SXStimHwTypeSubpane::Record() const
{
    if (mEntries == nullptr || mEntries->size() <= static_cast<std::size_t>(mHwType))
        return nullptr;
    return &(*mEntries)[static_cast<std::size_t>(mHwType)];
}

void SXStimHwTypeSubpane::SetupWindow()
{
    SetWhileAlive updating(mUpdating);
    HwTypeSubpaneBase::SetupWindow();
    MeasureDialogUnits();
    if (const SchedSettings* record = Record()) {
        mBaselineCheck->SetCheck(record->mBaselineOn ? BST_CHECKED : BST_UNCHECKED);
        mBaselineEdit->SetValue(record->mBaselineVolts);
    }
    // Runs while mSetUp is still false: the edit is enabled or disabled to match the box, but no
    // value is marked yet.
    BaselineClicked();
    // A range validator already on the edit gets the page's limits in place; otherwise a new one
    // is set.
    if (auto* range = dynamic_cast<FltRangeValidator*>(mBaselineEdit->GetValidator())) {
        range->mMin = kMinVolts;
        range->mMax = kMaxVolts;
    } else {
        mBaselineEdit->SetValidator(new FltRangeValidator(kMaxVolts, kMinVolts));
    }
    ClearError();
    // Comes last because filling the edit can itself send EN_CHANGE, which BaselineChanged must
    // ignore until the limits are in place.
    mSetUp = true;
}

void SXStimHwTypeSubpane::ClearError()
{
    mBaselineError->mTitle = u"";
    mBaselineError->mContent = u"";
    mBaselineError->ShowWindow(SW_HIDE);
}

void SXStimHwTypeSubpane::CheckBaseline()
{
    // The marker goes first, so a value that has been put right loses it by the early return.
    ClearError();
    if (mBaselineEdit->IsValid(false))
        return;
    VYR::OFormatStringStream content(ModuleString(kInvalidContentId));
    content << kMinVolts << kMaxVolts;
    mBaselineError->mTitle = ModuleString(kInvalidTitleId);
    mBaselineError->mContent = content.str();
    mBaselineError->ShowWindow(SW_SHOW);
}

void SXStimHwTypeSubpane::BaselineClicked()
{
    const bool on = mBaselineCheck->IsChecked();
    mBaselineEdit->EnableWindow(on);
    mBaselineEdit->CheckInput();
    // A value turned back on is marked again at once, not only at the next key.
    if (on && mSetUp)
        CheckBaseline();
    else if (!on)
        ClearError();
}

void SXStimHwTypeSubpane::BaselineChanged()
{
    if (mSetUp)
        CheckBaseline();
}

bool SXStimHwTypeSubpane::CanClose()
{
    const bool on = mBaselineCheck->IsChecked();
    // With the box clear the range does not matter, and an invalid value does not keep the page
    // open.
    if (on && !mBaselineEdit->IsValid(false)) {
        VYRControls::DialogSettingsWarningDlg(this).Execute();
        return false;
    }
    SchedSettings* record = Record();
    if (record != nullptr) {
        record->mBaselineOn = on;
        // Reading the user's settings switches the run time to the user's decimal notation.
        LocaleInfo::Get();
        WCHAR text[kReadCharacters + 1] = {};
        mBaselineEdit->GetText(text, kReadCharacters + 1);
        const double value = wcstod16(text, nullptr);
        // An edit precision below 1 stands for no usable setting and gives 9 digits.
        const std::int32_t digits = mBaselineEdit->mPrecision < 1 ? kDefaultPrecision : mBaselineEdit->mPrecision;
        // A value beyond what a double holds would make a settings file that cannot be read back.
        if (std::isfinite(value))
            record->mBaselineVolts = RoundToDigits(value, digits);

        for (const SchedFileSlot& row : record->mFiles) {
            // The first selected row without a document ends the check, so the user gets one
            // message however many such rows follow.
            if (row.mSelected && row.mDocumentIface == nullptr) {
                MessageBoxW(GetHandle(), ModuleString(kFileNotOpenId).c_str(), ModuleString(kCaptionId).c_str(),
                            MB_ICONHAND);
                return false;
            }
        }
    }
    return HwTypeSubpaneBase::CanClose();
}

} // namespace KymoRecurra
