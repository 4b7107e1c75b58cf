#include "platform/owl/Module.h"

namespace owl {

TModule::TModule(LPCWSTR name, HINSTANCE instance) : name_(name ? name : u""), instance_(instance) {}

} // namespace owl
