#include <cstdint>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sql.h>

#include "../../RUR/ErrorExpectations.h"
#include "ODBC/GeneratedHandleMap.h"
#include "ODBC/ObjectWithHandle.h"
#include "ODBC/PointerToHandleMap.h"
#include "Support/HandleGenerator.h"
#include "Support/LocalizableDiagnostic.h"

namespace
{
    using Vireo::ODBC::GeneratedHandleMap;
    using Vireo::ODBC::HandleMap;
    using Vireo::ODBC::ObjectWithHandle;
    using Vireo::ODBC::PointerToHandleMap;
    using Vireo::Support::HandleGenerator;

    // Two kinds of handle object, as environments and connections are.
    struct HandleKindA : ObjectWithHandle
    {
    };

    struct HandleKindB : ObjectWithHandle
    {
    };

    // Refuses every handle, as an object whose registration hook fails.
    struct RefusingHandleObject : ObjectWithHandle
    {
    protected:
        void OnHandleSet() override
        {
            throw std::runtime_error("refused");
        }
    };

    std::uintptr_t HandleValueOf(void* in_handle)
    {
        return reinterpret_cast<std::uintptr_t>(in_handle);
    }

    void* HandleFromValue(std::uintptr_t in_value)
    {
        return reinterpret_cast<void*>(in_value);
    }

    // One generator shared by the maps of two kinds, as a driver holds them.
    class GeneratedMapsTest : public ::testing::Test
    {
    protected:
        explicit GeneratedMapsTest(std::uint64_t in_largest = 0xFFFFFFFFu) :
            m_generator(in_largest), m_mapA(m_generator), m_mapB(m_generator)
        {
        }

        HandleGenerator<void*> m_generator;
        GeneratedHandleMap<HandleKindA> m_mapA;
        GeneratedHandleMap<HandleKindB> m_mapB;
        HandleKindA m_a1, m_a2, m_a3;
        HandleKindB m_b1;
    };

    TEST_F(GeneratedMapsTest, ValuesComeFromOneSequenceAndAreStoredInTheObject)
    {
        EXPECT_EQ(SQL_INVALID_HANDLE, static_cast<SQLRETURN>(reinterpret_cast<std::intptr_t>(m_a1.GetHandle())));
        EXPECT_EQ(1u, HandleValueOf(m_mapA.GenerateHandle(&m_a1)));
        EXPECT_EQ(2u, HandleValueOf(m_mapB.GenerateHandle(&m_b1)));
        EXPECT_EQ(3u, HandleValueOf(m_mapA.GenerateHandle(&m_a2)));
        EXPECT_EQ(1u, HandleValueOf(m_a1.GetHandle()));
        EXPECT_EQ(2u, HandleValueOf(m_b1.GetHandle()));
        EXPECT_EQ(&m_a1, m_mapA.MapHandle(HandleFromValue(1)));
        EXPECT_EQ(&m_b1, m_mapB.MapHandle(HandleFromValue(2)));
        EXPECT_EQ(&m_a2, m_mapA.MapHandle(HandleFromValue(3)));
    }

    TEST_F(GeneratedMapsTest, FreedValuesAreReusedOldestFirst)
    {
        m_mapA.GenerateHandle(&m_a1);
        m_mapB.GenerateHandle(&m_b1);
        m_mapA.GenerateHandle(&m_a2);
        m_mapB.RemoveHandle(HandleFromValue(2));
        m_mapA.RemoveHandle(HandleFromValue(3));
        EXPECT_EQ(2u, HandleValueOf(m_mapA.GenerateHandle(&m_a3)));
        EXPECT_EQ(3u, HandleValueOf(m_mapB.GenerateHandle(&m_b1)));
        EXPECT_EQ(4u, HandleValueOf(m_mapA.GenerateHandle(&m_a2)));

        // Across a swap of the two free lists the order still holds.
        m_mapA.RemoveHandle(HandleFromValue(1));
        m_mapA.RemoveHandle(HandleFromValue(4));
        EXPECT_EQ(1u, HandleValueOf(m_generator.GenerateHandle()));
        m_mapA.RemoveHandle(HandleFromValue(2));
        EXPECT_EQ(4u, HandleValueOf(m_generator.GenerateHandle()));
        EXPECT_EQ(2u, HandleValueOf(m_generator.GenerateHandle()));
    }

    TEST_F(GeneratedMapsTest, LookupsThatDenoteNoLiveObjectOfTheKindGiveNull)
    {
        m_mapA.GenerateHandle(&m_a1);
        m_mapB.GenerateHandle(&m_b1);
        m_mapA.GenerateHandle(&m_a2);
        m_mapA.RemoveHandle(HandleFromValue(3));

        struct Case
        {
            const char* m_name;
            std::uintptr_t m_value;
        };
        const Case cases[] = {
            {"other kind", 2},
            {"freed", 3},
            {"above largest issued", 4},
            {"far above", 1000000},
            {"null", 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(nullptr, m_mapA.MapHandle(HandleFromValue(c.m_value)));
        }
        EXPECT_EQ(nullptr, m_mapB.MapHandle(HandleFromValue(1)));
        EXPECT_EQ(&m_a1, m_mapA.MapHandle(HandleFromValue(1)));
    }

    TEST_F(GeneratedMapsTest, ARefusedHandleIsGivenBack)
    {
        GeneratedHandleMap<RefusingHandleObject> map(m_generator);
        RefusingHandleObject refusing;
        EXPECT_THROW(map.GenerateHandle(&refusing), std::runtime_error);
        EXPECT_EQ(nullptr, map.MapHandle(HandleFromValue(1)));
        EXPECT_EQ(1u, HandleValueOf(m_mapA.GenerateHandle(&m_a1)));
    }

    TEST_F(GeneratedMapsTest, RemovingANullHandleIsRefused)
    {
        EXPECT_ANY_THROW(m_mapA.RemoveHandle(nullptr));
    }

    class SmallGeneratedMapsTest : public GeneratedMapsTest
    {
    protected:
        SmallGeneratedMapsTest() : GeneratedMapsTest(3)
        {
        }
    };

    TEST_F(SmallGeneratedMapsTest, ExhaustionRaisesTooManyHandlesUntilOneIsFreed)
    {
        m_mapA.GenerateHandle(&m_a1);
        m_mapA.GenerateHandle(&m_a2);
        m_mapB.GenerateHandle(&m_b1);
        RURTestHelpers::ExpectError([this]() { m_mapA.GenerateHandle(&m_a3); },
                                    {"HY014", Vireo::Support::ODBC_ERROR, "TooManyHandles", {}});
        EXPECT_EQ(SQL_INVALID_HANDLE, static_cast<SQLRETURN>(reinterpret_cast<std::intptr_t>(m_a3.GetHandle())));
        EXPECT_EQ(nullptr, m_mapA.MapHandle(HandleFromValue(4)));

        m_mapB.RemoveHandle(HandleFromValue(3));
        EXPECT_EQ(3u, HandleValueOf(m_mapA.GenerateHandle(&m_a3)));
        EXPECT_EQ(&m_a3, m_mapA.MapHandle(HandleFromValue(3)));
    }

    TEST(HandleGeneratorDeathTest, GivingBackAValueNeverGeneratedStopsTheProcess)
    {
        EXPECT_DEATH(
            {
                HandleGenerator<void*> generator;
                generator.GenerateHandle();
                generator.FreeHandle(HandleFromValue(2));
            },
            "Freeing handle 2 that was never generated");
    }

    TEST(PointerToHandleMapTest, TheHandleIsTheAddressAndNothingIsDetected)
    {
        PointerToHandleMap<HandleKindA> map;
        HandleKindA object;
        void* handle = map.GenerateHandle(&object);
        EXPECT_EQ(static_cast<void*>(&object), handle);
        EXPECT_EQ(handle, object.GetHandle());
        EXPECT_EQ(&object, map.MapHandle(handle));
        map.RemoveHandle(handle);
        EXPECT_EQ(&object, map.MapHandle(handle));
        EXPECT_EQ(nullptr, map.MapHandle(nullptr));
    }

    TEST(ObjectWithHandleTest, RefusesTheInvalidHandleValue)
    {
        HandleKindA object;
        EXPECT_ANY_THROW(object.SetHandle(reinterpret_cast<void*>(static_cast<std::intptr_t>(SQL_INVALID_HANDLE))));
        object.SetHandle(HandleFromValue(7));
        EXPECT_EQ(7u, HandleValueOf(object.GetHandle()));
    }
}
