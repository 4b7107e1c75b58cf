// Where the host finds its modules: in the executable's own folder, as on Windows.
#pragma once

#include <string>
#include <string_view>

namespace Kymorex {

// The full path of a file in the running executable's folder.
std::u16string PathBesideExecutable(std::u16string_view fileName);

} // namespace Kymorex
