// The slot of a virtual member function in its class's table, for tests that pin an interface's
// layout:
//
//   EXPECT_EQ(SlotOf(&IOnlineDataSink::SamplingStopped), 7u);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// With the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of
// its entry in the table, then the this-adjustment.
template <typename Method> std::size_t SlotOf(Method method)
{
    static_assert(sizeof(Method) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &method, sizeof(words));
    return (words[0] - 1) / sizeof(void*);
}
