/*
 * Tests the object registry with Record objects: numbered static slots, negative dynamic numbers,
 * growth, and release through a callback that each test can watch. The callback is release_record,
 * which logs the number in g_released and then frees it with release_object, so the log shows the
 * order in which release_all_objects visits objects. SetUp starts the runtime and builds a
 * registry of 50 static slots; the LibraryState test checks the per-library blocks.
 */
#include "runtime/base/registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/base/heap.h"
#include "runtime/runtime.h"

namespace {

struct Record {
    uintptr_t handle;
    int32_t payload;
};

// The release callback a kind would install: it records the visit and frees.
ObjectRegistry* g_registry = nullptr;
std::vector<int32_t> g_released;

void release_record(int32_t number) {
    g_released.push_back(number);
    release_object(g_registry, number);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_runtime();
        g_released.clear();
        g_registry = create_registry(sizeof(Record), 50, release_record);
    }
    void TearDown() override { stop_runtime_no_exit(); }

    // obtain_object hands back a zero-filled Record for the number; only the handle is set, so
    // tests can check that payload is zero.
    Record* make(int32_t number, uintptr_t handle) {
        auto* record = static_cast<Record*>(obtain_object(g_registry, number));
        record->handle = handle;
        return record;
    }
};

TEST_F(RegistryTest, StaticRecordIsReusedAfterRelease) {
    Record* first = make(7, 0x70);
    first->payload = 42;
    // Released through the callback, as the registry would do it, so g_released logs it too.
    release_record(7);
    EXPECT_EQ(lookup_object(g_registry, 7), nullptr) << "a dead record is not found";
    Record* again = make(7, 0x71);
    EXPECT_EQ(again, first) << "the same memory is handed out again";
    EXPECT_EQ(again->payload, 0) << "zero-filled";
}

TEST_F(RegistryTest, RecreatingALiveNumberReleasesTheOldObjectFirst) {
    Record* first = make(3, 0x30);
    first->payload = 9;
    // Cleared so that the log shows only the release caused by obtaining a live number.
    g_released.clear();
    auto* second = static_cast<Record*>(obtain_object(g_registry, 3));
    EXPECT_EQ(g_released, std::vector<int32_t>{3});
    EXPECT_EQ(second, first);
    // The reused memory is zero-filled again, so the old handle and payload are gone.
    EXPECT_EQ(second->handle, 0u);
    EXPECT_EQ(second->payload, 0);
}

TEST_F(RegistryTest, GrowsBeyondTheRequestedNumberByTheGrowthStep) {
    EXPECT_EQ(g_registry->capacity, 50);
    // Number 500 lies beyond the 50 slots; the test expects 550, that is 500 plus 50, with the new
    // slots in between left empty.
    make(500, 0x500);
    EXPECT_EQ(g_registry->capacity, 550);
    for (int32_t n = 50; n < 550; ++n)
        if (n != 500) {
            EXPECT_EQ(g_registry->slots[n], nullptr) << n;
        }
    EXPECT_NE(lookup_object(g_registry, 500), nullptr);
}

TEST_F(RegistryTest, ReleaseAllVisitsStaticsAscendingThenDynamicsOldestFirst) {
    make(9, 1);
    make(2, 1);
    // DYNAMIC_NUMBER asks for a dynamic object; dynamic_number_of gives back the number it was
    // assigned.
    int32_t older = dynamic_number_of(g_registry, make(DYNAMIC_NUMBER, 1));
    int32_t newer = dynamic_number_of(g_registry, make(DYNAMIC_NUMBER, 1));
    make(5, 1);
    release_record(5);  // dead: skipped
    g_released.clear();
    release_all_objects(g_registry);
    // Statics come in ascending order (2 before 9, though 9 was made first), then dynamics from
    // oldest to newest; 5 is missing because it was already released.
    EXPECT_EQ(g_released, (std::vector<int32_t>{2, 9, older, newer}));
    EXPECT_EQ(lookup_object(g_registry, older), nullptr);
    EXPECT_EQ(g_registry->dynamic_newest, nullptr);
}

TEST_F(RegistryTest, DynamicNumbersAreCheckedNotTrusted) {
    Record* record = make(DYNAMIC_NUMBER, 0xD1);
    int32_t number = dynamic_number_of(g_registry, record);
    ASSERT_LT(number, -1) << "disjoint from the static range";
    EXPECT_EQ(lookup_object(g_registry, number), record);
    release_record(number);
    EXPECT_EQ(lookup_object(g_registry, number), nullptr) << "stale number";
    // Numbers never handed out (negatives, the lowest int32_t, and a positive far beyond the
    // capacity) all give null.
    for (int32_t made_up : {-2, -12345, INT32_MIN, 1 << 30})
        EXPECT_EQ(lookup_object(g_registry, made_up), nullptr) << made_up;
    release_record(-999);  // unknown: nothing happens
}

TEST_F(RegistryTest, ReleaseAllToleratesACallbackThatFreesOtherDynamics) {
    // The callback of the first dynamic object frees the next one too.
    make(DYNAMIC_NUMBER, 1);
    make(DYNAMIC_NUMBER, 1);
    make(DYNAMIC_NUMBER, 1);
    // Static, so the lambda needs no capture and converts to the plain function pointer the
    // registry stores.
    static ObjectRegistry* registry;
    registry = g_registry;
    registry->release = [](int32_t number) {
        g_released.push_back(number);
        release_object(registry, number);
        release_object(registry, number - 1);  // the next newer one
    };
    release_all_objects(g_registry);
    // The oldest object's callback frees itself and the middle one; the walk then skips the middle
    // one and reaches only the newest, so two numbers are logged.
    EXPECT_EQ(g_released.size(), 2u);
    EXPECT_EQ(g_registry->dynamic_newest, nullptr);
}

TEST_F(RegistryTest, WithoutCallbackReleaseAllDoesNothing) {
    // With a null callback, release_all_objects leaves every object in place.
    ObjectRegistry* plain = create_registry(sizeof(Record), 4, nullptr);
    auto* record = static_cast<Record*>(obtain_object(plain, 1));
    record->handle = 5;
    release_all_objects(plain);
    EXPECT_EQ(lookup_object(plain, 1), record);
}

TEST(LibraryState, BlockIsZeroFilledAndInitialised) {
    start_runtime();
    void* slot = nullptr;
    // The initialiser runs on the zero-filled block, so word 0 stays 0 and word 1 reads 7.
    auto* block = static_cast<int32_t*>(create_library_state(&slot, 64, [](void* b) { static_cast<int32_t*>(b)[1] = 7; }));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(library_state(&slot), block);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[1], 7);
    stop_runtime_no_exit();
}

}  // namespace
