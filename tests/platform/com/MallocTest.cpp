/*
 * Checks that the shell and task allocators are one object, so a block from either can be freed
 * through the other.
 */
#include "platform/com/Malloc.h"
#include "platform/win32/TaskMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(MallocTest, TheShellAllocatorFreesWhatTheTaskAllocatorGave)
{
    IMalloc* shell = nullptr;
    ASSERT_EQ(SHGetMalloc(&shell), S_OK);
    IMalloc* task = nullptr;
    ASSERT_EQ(CoGetMalloc(1, &task), S_OK);
    EXPECT_EQ(shell, task);
    shell->Free(CoTaskMemAlloc(16));
    CoTaskMemFree(shell->Alloc(16));
    shell->Free(nullptr);
    shell->Release();
    task->Release();
    // A non-null start value shows that failure clears it.
    IMalloc* none = reinterpret_cast<IMalloc*>(0x1);
    EXPECT_EQ(CoGetMalloc(0, &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
}

} // namespace
