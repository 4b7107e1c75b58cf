// Modules loaded by name and their entry points bound by name, as the controls reach the theme
// and scaling libraries; and how both fail.
#include "platform/owl/InvalidModule.h"
#include "platform/owl/Module.h"
#include "platform/owl/ModuleProc.h"
#include "platform/win32/Library.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Module, ALoadedLibraryLivesAsLongAsItsModuleAndBindsEntryPointsByName)
{
    HINSTANCE instance = nullptr;
    {
        // The flags ask to load the library, to throw if that fails, and not to list the module
        // for FindModule.
        owl::TModule module(u"SampleModule.so", true, true, false);
        instance = module.GetHandle();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(GetModuleHandleW(u"SampleModule.so"), instance);
        EXPECT_EQ(owl::TModule::FindModule(instance), nullptr) << "not listed";

        // The int return type comes from the template argument alone and must match the real
        // function. The binding must not be called once the module has freed its library.
        const owl::TModuleProc0<int> answer(module, "SampleAnswer");
        EXPECT_EQ(answer(), 42);

        // Declared after the loading module, so it is destroyed first. It did not load the library
        // and leaves it loaded, and the freeing is left to the module above.
        owl::TModule borrowed(u"SampleModule.so", false);
        EXPECT_EQ(borrowed.GetHandle(), instance) << "found loaded, not loaded again";
        EXPECT_EQ(owl::TModule::FindModule(instance), &borrowed);
    }
    EXPECT_EQ(GetModuleHandleW(u"SampleModule.so"), nullptr) << "freed with the module that loaded it";
}

TEST(Module, AMissingLibraryOrEntryPointThrowsWithBothNames)
{
    try {
        owl::TModule module(u"NoSuchLibrary.dll", true, true, false);
        FAIL() << "no exception";
    } catch (const owl::TXInvalidModule& error) {
        EXPECT_NE(error.why().find("NoSuchLibrary.dll"), std::string::npos) << error.why();
    }
    // With the third flag false a failed load throws nothing. The module just has a null handle,
    // and looking up an entry point in it gives null.
    owl::TModule optional(u"NoSuchLibrary.dll", true, false, false);
    EXPECT_EQ(optional.GetHandle(), nullptr) << "need not load";
    EXPECT_EQ(optional.GetProcAddress("Anything"), nullptr);

    // Makes a library that does exist fail to load, so the same exception is checked without
    // depending on a missing file.
    PlatformLibraries::SetUnavailable(u"SampleModule.so");
    EXPECT_THROW(owl::TModule(u"SampleModule.so", true, true, false), owl::TXInvalidModule);
    // Undone before going on, since the module below needs to load the library again.
    PlatformLibraries::SetUnavailable(u"SampleModule.so", false);

    owl::TModule module(u"SampleModule.so", true, true, false);
    try {
        // The entry point is looked up in the constructor, so a missing one throws here and not at
        // the first call.
        const owl::TModuleProc0<int> missing(module, "NoSuchEntry");
        FAIL() << "no exception";
    } catch (const owl::TXInvalidModule& error) {
        EXPECT_NE(error.why().find("NoSuchEntry"), std::string::npos) << error.why();
        EXPECT_NE(error.why().find("SampleModule.so"), std::string::npos) << error.why();
    }
}

} // namespace
