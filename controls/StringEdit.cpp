#include "controls/StringEdit.h"

namespace {

constexpr UINT kTextLimit = 255; // OWL's count, with the terminating zero

} // namespace

StringEdit::StringEdit(owl::TWindow* parent) : TEdit(parent, kControlId, kTextLimit) {}
