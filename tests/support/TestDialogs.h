// The dialog templates of a test program, compiled from the .dialog sources beside its tests.
// Registered during static initialisation under the test program's own instance.
#pragma once

void RegisterTestDialogs();
