// Makes the module's message class objects known to the framework's message factory, so that
// host automation can name, create, script and describe their messages.
#pragma once

namespace VYR {

// Hands every object of the module's list of message class objects to the factory, which
// keeps them; answers how many it took. One that the factory refuses is told on the error
// line and does not stop the others; without a factory nothing is registered.
int RegisterMessageClassObjects() noexcept;

} // namespace VYR
