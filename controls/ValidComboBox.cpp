/*
 * Builds the combo box, then gives its valid-state mix-in the same object.
 */
#include "controls/ValidComboBox.h"

ValidComboBox::ValidComboBox(owl::TWindow* parent, int resourceId)
    : TComboBox(parent, resourceId, 0), ValidControl(this)
{
}
