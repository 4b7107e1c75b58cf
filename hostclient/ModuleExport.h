// The module is built with hidden symbols; only what carries this mark is exported.
#pragma once

#define RECURRA_EXPORT __attribute__((visibility("default")))
