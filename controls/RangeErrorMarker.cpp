/*
 * Both overloads forward to one template, which puts the minimum and then the maximum into the
 * range message and writes the title and content before showing the marker, so that a hidden one
 * appears with its new texts.
 */
#include "controls/RangeErrorMarker.h"

#include "base/OFormatStringStream.h"
#include "controls/ErrorProvider.h"
#include "controls/ValidatorMessages.h"
#include "platform/win32/Window.h"

namespace VYRControls {
namespace {

template <typename Number>
void Show(ErrorProvider& marker, Number minimum, Number maximum)
{
    VYR::OFormatStringStream content(ValidatorMessages::RangeFormat());
    content << minimum << maximum;
    marker.mTitle = ValidatorMessages::RangeTitle();
    marker.mContent = content.str();
    marker.ShowWindow(SW_SHOW);
}

} // namespace

void ShowRangeError(ErrorProvider& marker, LONG minimum, LONG maximum)
{
    Show(marker, minimum, maximum);
}

void ShowRangeError(ErrorProvider& marker, double minimum, double maximum)
{
    Show(marker, minimum, maximum);
}

} // namespace VYRControls
