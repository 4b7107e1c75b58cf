#include "platform/owl/Module.h"

namespace owl {

TModule::TModule(LPCWSTR name, HINSTANCE instance) : mName(name ? name : u""), mInstance(instance) {}

} // namespace owl
