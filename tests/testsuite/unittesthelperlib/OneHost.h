// One stand-in host for the whole test program: the test library reaches the host through the
// process's class table and keeps what it fetched for the life of the process, as in the host.
#pragma once

#include "host/app/KymorexHost.h"

#include <gtest/gtest.h>

#include <memory>

inline Kymorex::KymorexHost& TheHost()
{
    static Kymorex::KymorexHost* host = nullptr;
    if (host == nullptr) {
        struct HostEnvironment : ::testing::Environment {
            std::unique_ptr<Kymorex::KymorexHost> made = std::make_unique<Kymorex::KymorexHost>();
            void TearDown() override { made.reset(); }
        };
        auto* environment = new HostEnvironment;
        host = environment->made.get();
        ::testing::AddGlobalTestEnvironment(environment);
    }
    return *host;
}
