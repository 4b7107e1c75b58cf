/*
 * Checks the owning and the weak interface array with objects that count their references and can
 * log the order of their releases. The growth test runs once per row of a table and compares the
 * capacity after each change. The other tests compare reference counts, slots and the log after
 * ranges are released, after the array is emptied and after it is destroyed. The objects are
 * declared ahead of the arrays that point to them, so they outlive them.
 */
#include "base/InterfaceArray.h"
#include "base/WeakInterfaceArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its references and logs each release under its name.
class Counted : public IUnknown {
public:
    Counted(int name, std::vector<int>* log) : mName(name), mLog(log) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mCount; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Nothing is deleted at zero, because the objects live on the stack or in a vector. A null
        // log serves the tests that do not look at the order.
        if (mLog != nullptr)
            mLog->push_back(mName);
        return --mCount;
    }

    // Starts at 1 for the test's own reference, so an object held by one array entry reads 2 and
    // must be back at 1 once the entry is gone.
    ULONG mCount = 1;

private:
    int mName;
    std::vector<int>* mLog;
};

struct GrowthCase {
    const char* name;
    bool growthMode;
    ULONG capacity;
    ULONG increment;
    std::vector<ULONG> capacities; // after each growth
};

void PrintTo(const GrowthCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArrayGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(ArrayGrowth, GrowsAndKeepsOrder)
{
    const GrowthCase& c = GetParam();
    std::vector<Counted> items(30, Counted(0, nullptr));
    InterfaceArray<IUnknown> array(c.capacity, c.increment, c.growthMode);
    std::vector<ULONG> seen;
    // Runs until the listed number of capacity changes has been seen, not for a fixed number of
    // entries. From 4 by half, the fifth, seventh and tenth entry bring 6, 9 and 14.
    for (ULONG i = 0; seen.size() < c.capacities.size(); ++i) {
        ULONG before = array.Capacity();
        array.Add(&items[i]);
        ASSERT_LE(array.Count(), array.Capacity());
        if (array.Capacity() != before)
            seen.push_back(array.Capacity());
    }
    EXPECT_EQ(seen, c.capacities);
    for (ULONG i = 0; i < array.Count(); ++i)
        EXPECT_EQ(array[i], &items[i]);
}

// The steps by half fit an addition rounded up: 9 grows by 5 to 14, and 3 by 2 to 5. From a
// capacity of 0 the first step is the increment, or 1 if that is 0 too.
INSTANTIATE_TEST_SUITE_P(InterfaceArray, ArrayGrowth,
                         testing::Values(GrowthCase{"ByHalf", true, 4, 2, {6, 9, 14}},
                                         GrowthCase{"ByIncrement", false, 4, 2, {6, 8, 10}},
                                         GrowthCase{"ByHalfFromNothing", true, 0, 8, {8, 12, 18}},
                                         // No capacity and no increment still make room for each entry.
                                         GrowthCase{"ByHalfWithoutIncrement", true, 0, 0, {1, 2, 3, 5}},
                                         GrowthCase{"ByIncrementWithoutIncrement", false, 0, 0, {1, 2, 3, 4}}),
                         [](const testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

TEST(InterfaceArray, HoldsOneReferencePerEntryAndReleasesRangesFromTheBack)
{
    std::vector<int> log;
    std::vector<Counted> items = {{0, &log}, {1, &log}, {2, &log}, {3, &log}};
    {
        // Room for two makes the array grow while it is filled; moving the entries must not change
        // their counts.
        InterfaceArray<IUnknown> array(2, 2, true);
        for (auto& item : items)
            array.Add(&item);
        // A null pointer is an entry like the others and raises the count, though there is no
        // object to reference.
        array.Add(nullptr);
        EXPECT_EQ(array.Count(), 5u);
        EXPECT_EQ(array[4], nullptr);
        for (auto& item : items)
            EXPECT_EQ(item.mCount, 2u);

        // The range excludes its end, so items 2 and 1 are released, in that order. The slots
        // become null but are not closed up: item 3 stays at index 3 and the count stays 5. The
        // same call returns 3 once both slots are null.
        EXPECT_EQ(array.ReleaseRange(1, 3), 1u);
        EXPECT_EQ(log, (std::vector<int>{2, 1}));
        EXPECT_EQ(array[0], &items[0]);
        EXPECT_EQ(array[1], nullptr);
        EXPECT_EQ(array[2], nullptr);
        EXPECT_EQ(array[3], &items[3]);
        EXPECT_EQ(array.Count(), 5u);
        EXPECT_EQ(array.ReleaseRange(1, 3), 3u);
        // From here on the log shows only what the destructor releases: it skips the null slots
        // and goes backwards, 3 before 0.
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<int>{3, 0}));
    for (auto& item : items)
        EXPECT_EQ(item.mCount, 1u);
}

TEST(InterfaceArray, RemoveAllReleasesAndEmpties)
{
    Counted item(0, nullptr);
    InterfaceArray<IUnknown> array;
    array.Add(&item);
    // The same object twice takes two references, so RemoveAll has to release it twice to get from
    // 3 back to 1.
    array.Add(&item);
    array.RemoveAll();
    EXPECT_EQ(array.Count(), 0u);
    EXPECT_EQ(item.mCount, 1u);
}

TEST(InterfaceArray, SetCapacityKeepsEntriesAndRefusesToDropThem)
{
    Counted a(0, nullptr);
    Counted b(1, nullptr);
    InterfaceArray<IUnknown> array(2, 2, true);
    array.Add(&a);
    array.Add(&b);
    EXPECT_TRUE(array.SetCapacity(10));
    EXPECT_EQ(array.Capacity(), 10u);
    // One slot cannot hold two entries; the refused call leaves capacity and entries as they were.
    EXPECT_FALSE(array.SetCapacity(1));
    EXPECT_EQ(array.Capacity(), 10u);
    ASSERT_EQ(array.Count(), 2u);
    EXPECT_EQ(array[0], &a);
    EXPECT_EQ(array[1], &b);
}

TEST(WeakInterfaceArray, NeverTouchesReferences)
{
    std::vector<int> log;
    Counted a(0, &log);
    Counted b(1, &log);
    {
        WeakInterfaceArray<IUnknown> keeping;
        // This array nulls the slots of a released range, while the default one leaves its
        // pointers in place.
        WeakInterfaceArray<IUnknown> clearing(8, 8, true, true);
        for (auto* array : {&keeping, &clearing}) {
            array->Add(&a);
            array->Add(&b);
            array->Add(&a);
        }
        EXPECT_EQ(a.mCount, 1u);

        keeping.ReleaseRange(0, 3);
        EXPECT_EQ(keeping[0], &a);
        EXPECT_EQ(keeping[1], &b);

        // The end lies beyond the three entries; only slots 1 and 2 are cleared and the count does
        // not change.
        clearing.ReleaseRange(1, 10);
        EXPECT_EQ(clearing[0], &a);
        EXPECT_EQ(clearing[1], nullptr);
        EXPECT_EQ(clearing[2], nullptr);
        EXPECT_EQ(clearing.Count(), 3u);

        // The first match counts, although the same pointer also sits at index 2. A pointer that
        // is not found gives -1.
        EXPECT_EQ(keeping.IndexOf(&a), 0);
        EXPECT_EQ(keeping.IndexOf(&b), 1);
        EXPECT_EQ(clearing.IndexOf(&b), -1);
    }
    // Checked after both arrays are gone, so their destructors are covered as well.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.mCount, 1u);
    EXPECT_EQ(b.mCount, 1u);
}

} // namespace
