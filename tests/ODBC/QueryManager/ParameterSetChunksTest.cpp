// Parameter-set chunks built from an application parameter descriptor: the
// chunks, the two numberings in both directions and the iterator's walk.

#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/ParameterSets.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"

using namespace Vireo::ODBC;

namespace
{
    const SQLUSMALLINT P = SQL_PARAM_PROCEED;
    const SQLUSMALLINT I = SQL_PARAM_IGNORE;

    struct Chunk
    {
        vireo_uint32 m_start;
        vireo_uint32 m_count;
        vireo_uint32 m_rurOffset;
    };

    struct Row
    {
        const char* m_name;
        bool m_hasParameters;
        SQLULEN m_arraySize;
        // Empty: no operation array.
        std::vector<SQLUSMALLINT> m_operations;
        std::vector<Chunk> m_chunks;
        // The application set numbers the iterator walks, in order.
        std::vector<vireo_uint32> m_walk;
    };

    class ParameterSetChunksTest : public DescriptorTestFixture::DescriptorTest
    {
    protected:
        void SetUp() override
        {
            DescriptorTest::SetUp();
            m_apd.reset(new AppDescriptor(&m_messages, nullptr, false, m_statement->m_lock, m_connection.get()));
        }

        void TearDown() override
        {
            m_apd.reset();
            DescriptorTest::TearDown();
        }

        void Bind(SQLULEN in_arraySize, std::vector<SQLUSMALLINT>& in_operations)
        {
            ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE,
                                                           reinterpret_cast<SQLPOINTER>(in_arraySize), 0));
            ASSERT_EQ(SQL_SUCCESS,
                      m_apd->SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR,
                                              in_operations.empty() ? nullptr : in_operations.data(), 0));
        }

        std::unique_ptr<AppDescriptor> m_apd;
    };
}

TEST_F(ParameterSetChunksTest, OperationArraysBecomeChunksWalkedInBothNumberings)
{
    const std::vector<Row> rows = {
        { "ignored in the middle", true, 5, { P, I, I, P, P }, { { 0, 1, 0 }, { 3, 2, 1 } }, { 1, 4, 5 } },
        { "ignored at both ends", true, 6, { I, P, P, I, P, I }, { { 1, 2, 0 }, { 4, 1, 2 } }, { 2, 3, 5 } },
        { "every set ignored", true, 3, { I, I, I }, {}, {} },
        { "no operation array", true, 3, {}, { { 0, 3, 0 } }, { 1, 2, 3 } },
        { "no parameters", false, 4, { I, I, I, I }, { { 0, 1, 0 } }, { 1 } },
        { "no parameters and no sets", false, 0, {}, { { 0, 1, 0 } }, { 1 } },
    };
    for (Row row : rows)
    {
        SCOPED_TRACE(row.m_name);
        Bind(row.m_arraySize, row.m_operations);
        const ParameterSets sets(*m_apd, row.m_hasParameters);

        ASSERT_EQ(row.m_chunks.size(), sets.GetChunks().size());
        for (size_t i = 0; i < row.m_chunks.size(); ++i)
        {
            EXPECT_EQ(row.m_chunks[i].m_start, sets.GetChunks()[i].StartOffset);
            EXPECT_EQ(row.m_chunks[i].m_count, sets.GetChunks()[i].NumSets);
            EXPECT_EQ(row.m_chunks[i].m_rurOffset, sets.GetChunks()[i].RUROffset);
        }
        EXPECT_EQ(row.m_walk.size(), sets.GetNumParameterSets());
        EXPECT_EQ(row.m_hasParameters ? row.m_arraySize : 1u, sets.GetTotalNumParameterSets());
        EXPECT_EQ(row.m_walk.empty(), sets.IsEmpty());

        // The walk, and both translations of every set it meets.
        ParameterSets::Iterator iterator(sets, false);
        std::vector<vireo_uint32> walked;
        while (iterator.Next())
        {
            const vireo_uint32 rurSet = static_cast<vireo_uint32>(walked.size() + 1);
            walked.push_back(iterator.GetApplicationParameterSet());
            EXPECT_EQ(rurSet, iterator.GetRURParameterSet());
            EXPECT_EQ(iterator.GetApplicationParameterSet(),
                      sets.MapRURParameterSetToApplicationParameterSetStrict(rurSet));
            EXPECT_EQ(rurSet, sets.MapApplicationParameterSetToRURParameterSet(walked.back() - 1));
        }
        EXPECT_EQ(row.m_walk, walked);
        // Past the end it stays there.
        EXPECT_FALSE(iterator.Next());

        // Backwards, so that the translation cache misses.
        for (vireo_uint32 rurSet = static_cast<vireo_uint32>(row.m_walk.size()); rurSet > 0; --rurSet)
        {
            EXPECT_EQ(static_cast<vireo_signed_native>(row.m_walk[rurSet - 1]),
                      sets.MapRURParameterSetToApplicationParameterSet(rurSet));
        }
        // Numbers that name no set.
        EXPECT_EQ(0, sets.MapRURParameterSetToApplicationParameterSet(0));
        EXPECT_EQ(-2, sets.MapRURParameterSetToApplicationParameterSet(-2));
        EXPECT_EQ(-2, sets.MapRURParameterSetToApplicationParameterSet(
                          static_cast<vireo_signed_native>(row.m_walk.size() + 1)));
    }
}

TEST_F(ParameterSetChunksTest, AnIteratorAskedToStandOnTheFirstSetDoesSo)
{
    std::vector<SQLUSMALLINT> operations = { I, I, P };
    Bind(3, operations);
    const ParameterSets sets(*m_apd, true);
    ParameterSets::Iterator iterator(sets, true);
    EXPECT_EQ(3u, iterator.GetApplicationParameterSet());
    EXPECT_EQ(1u, iterator.GetRURParameterSet());
    EXPECT_FALSE(iterator.Next());
}

TEST_F(ParameterSetChunksTest, TranslatingAnIgnoredOrMissingSetIsAProgrammingError)
{
    std::vector<SQLUSMALLINT> operations = { I, P, I };
    Bind(3, operations);
    const ParameterSets sets(*m_apd, true);
    EXPECT_EQ(1u, sets.MapApplicationParameterSetToRURParameterSet(1));
    for (vireo_uint32 index : { 0u, 2u, 3u })
    {
        SCOPED_TRACE(index);
        EXPECT_THROW(sets.MapApplicationParameterSetToRURParameterSet(index), std::exception);
    }
    EXPECT_THROW(sets.MapRURParameterSetToApplicationParameterSetStrict(2), std::exception);
    EXPECT_THROW(sets.MapRURParameterSetToApplicationParameterSetStrict(0), std::exception);
}

// An execution of no set would run nothing and succeed: the descriptor field
// the attribute cannot set to 0 is refused when the statement has parameters.
TEST_F(ParameterSetChunksTest, NoSetIsRefusedForAStatementWithParameters)
{
    std::vector<SQLUSMALLINT> operations;
    Bind(0, operations);
    try
    {
        const ParameterSets sets(*m_apd, true);
        ADD_FAILURE() << "no set was taken";
    }
    catch (const Vireo::Support::ErrorException& e)
    {
        EXPECT_EQ(Vireo::Support::DIAG_INVALID_ATTR_VAL, e.GetStateKey());
        EXPECT_TRUE(e.GetMessageKeyOrText().IsEqual(Vireo::Support::vireo_wstring(L"ParamsetSizeNotInRange"), true));
    }
}
