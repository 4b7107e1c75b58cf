// Loading texts from the module's or the host's string table, with the product-name tokens that
// a text may hold replaced by the host's product names.
#pragma once

#include "base/String.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>

// Sets `out` to string `id` of the module's string table, or of the host executable's own
// table when `module` is null; empty when there is no such string. The block in the OWL
// application's language wins over the language-neutral one. With `substitute`, the tokens
// are replaced.
void LoadResourceString(VYR::String& out, HINSTANCE module, UINT id, bool substitute);

// The same over one string-table block of `units` UTF-16 units: 16 entries, each a length
// followed by that many units.
void LoadResourceStringFromBlock(VYR::String& out, const WCHAR* block, std::size_t units, UINT id, bool substitute);
