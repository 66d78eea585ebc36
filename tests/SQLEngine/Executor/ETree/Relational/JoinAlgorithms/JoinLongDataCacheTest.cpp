#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/RURDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "Support/AttributeData.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AttributeData;
using Vireo::Support::DataRequest;
using Vireo::Support::SqlData;

namespace
{
    const std::string JL_CACHE_FILE = "Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache";
    const vireo_int32 JL_RETRIEVE_SIZE = 64;
    const vireo_uint16 JL_DOC = 1;

    // A generated relation that records each RetrieveData of the long
    // column as "<offset>/<largest size>".
    class JlRecordingRelation : public TestGeneratedRelation
    {
    public:
        JlRecordingRelation(const std::string& in_name, std::vector<std::vector<TestCell>> in_rows) :
            TestGeneratedRelation(in_name, LongValueColumns(), in_rows.size(), Cells(in_rows))
        {
        }

        bool RetrieveData(vireo_uint16 in_column, DataRequest& io_request) override
        {
            if (JL_DOC == in_column)
            {
                m_reads.push_back(std::to_string(io_request.GetOffset()) + "/" +
                                  std::to_string(io_request.GetMaxSize()));
            }
            return TestGeneratedRelation::RetrieveData(in_column, io_request);
        }

        std::vector<std::string> m_reads;
    };

    // The driver's retrieve chunk size set for the test, restored after.
    class JlChunkSize
    {
    public:
        explicit JlChunkSize(vireo_int32 in_size) :
            m_driver(dynamic_cast<Vireo::RUR::RURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver()))
        {
            const AttributeData* saved = m_driver->GetProperty(Vireo::RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE);
            m_saved = saved ? saved->GetInt32Value() : 0;
            Set(in_size);
        }

        ~JlChunkSize()
        {
            Set(m_saved);
        }

    private:
        void Set(vireo_int32 in_size)
        {
            m_driver->SetProperty(Vireo::RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                                  AttributeData::MakeNewInt32AttributeData(in_size));
        }

        Vireo::RUR::RURDriver* m_driver;
        vireo_int32 m_saved;
    };

    std::string JlBytes(SqlData& in_data)
    {
        return std::string(static_cast<const char*>(in_data.GetBuffer()), in_data.GetLength());
    }

    class JoinLongDataCacheTest : public ::testing::Test
    {
    protected:
        JoinLongDataCacheTest() : m_chunk(SQL_LONGVARCHAR, false), m_reference(SQL_BINARY, false)
        {
        }

        // The reference of the source's current value, copied out of the
        // cache at once.
        std::string Store(JoinLongDataCache& io_cache)
        {
            return JlBytes(*io_cache.WriteData(JL_DOC, m_chunk.GetSqlData()));
        }

        // The value behind a reference, read from in_offset in pieces of
        // in_piece bytes.
        std::string ReadBack(JoinLongDataCache& io_cache, const std::string& in_reference, vireo_int32 in_offset,
                             vireo_int32 in_piece)
        {
            SqlData& reference = *m_reference.GetSqlData();
            reference.SetNull(false);
            reference.SetLength(static_cast<vireo_uint32>(in_reference.size()));
            std::memcpy(reference.GetBuffer(), in_reference.data(), in_reference.size());
            DataRequest out(SQL_LONGVARCHAR, false);
            out.SetMaxSize(in_piece);
            std::string value;
            for (int pieces = 0; pieces < 1000; ++pieces)
            {
                out.SetOffset(in_offset + static_cast<vireo_int32>(value.size()));
                const bool more = io_cache.RetrieveData(&reference, out);
                EXPECT_LE(out.GetSqlData()->GetLength(), static_cast<vireo_uint32>(in_piece));
                value += JlBytes(*out.GetSqlData());
                if (!more)
                {
                    return value;
                }
            }
            ADD_FAILURE() << "no end in 1000 pieces";
            return value;
        }

        static vireo_uint32 LengthOf(const std::string& in_reference)
        {
            vireo_uint32 length = 0;
            std::memcpy(&length, in_reference.data(), sizeof(length));
            return length;
        }

        static vireo_uint32 StartOf(const std::string& in_reference)
        {
            vireo_uint32 start = 0;
            std::memcpy(&start, in_reference.data() + 4, sizeof(start));
            return start;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch{ 2 };
        JlChunkSize m_chunkSize{ JL_RETRIEVE_SIZE };
        DataRequest m_chunk;
        DataRequest m_reference;
    };
}

// Values of 0, 1, the retrieve size and twice it plus one bytes, and a NULL,
// stored chunk by chunk from the relation into the swap file and read back
// from offsets in small pieces.
TEST_F(JoinLongDataCacheTest, LongValuesAreStoredInChunksAndReadBackFromAnyOffset)
{
    const std::vector<std::string> values = { "", GeneratedText(1, 1), GeneratedText(2, 64),
                                              GeneratedText(3, 129) };
    std::vector<std::vector<TestCell>> rows;
    for (size_t i = 0; i < values.size(); ++i)
    {
        rows.push_back({ IntCell(static_cast<vireo_int32>(i)), TextCell(values[i]) });
    }
    rows.push_back({ IntCell(9), NullCell() });
    JlRecordingRelation relation("a", rows);
    relation.Open(ETRelationalExpr::Context());
    JoinLongDataCache cache(m_engine.GetConnection());
    ASSERT_EQ(JL_RETRIEVE_SIZE, cache.GetRetrieveSize());
    cache.SetSourceRelationalExpr(relation);

    const std::vector<std::vector<std::string>> rounds = {
        { "0/64" }, { "0/64" }, { "0/64" }, { "0/64", "64/64", "128/64" }, { "0/64" }
    };
    std::vector<std::string> references;
    vireo_uint32 end = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(relation.Move(NEXT_ROW));
        relation.m_reads.clear();
        references.push_back(Store(cache));
        EXPECT_EQ(rounds[i], relation.m_reads);
        ASSERT_EQ(8u, references.back().size());
        const vireo_uint32 length = (i < values.size()) ? static_cast<vireo_uint32>(values[i].size()) : 0;
        EXPECT_EQ(length, LengthOf(references.back())) << "a NULL stores nothing, not the last chunk again";
        EXPECT_EQ(end, StartOf(references.back()));
        end += length;
    }
    EXPECT_TRUE(m_chunk.GetSqlData()->IsNull()) << "the chunk of the NULL says so";

    for (size_t i = 0; i < values.size(); ++i)
    {
        SCOPED_TRACE(values[i].size());
        EXPECT_EQ(values[i], ReadBack(cache, references[i], 0, -1));
        EXPECT_EQ(values[i], ReadBack(cache, references[i], 0, 5));
        if (values[i].size() > 1)
        {
            const vireo_int32 middle = static_cast<vireo_int32>(values[i].size() / 2);
            EXPECT_EQ(values[i].substr(static_cast<size_t>(middle)), ReadBack(cache, references[i], middle, 7));
            EXPECT_EQ(values[i].substr(values[i].size() - 1),
                      ReadBack(cache, references[i], static_cast<vireo_int32>(values[i].size()) - 1, 64));
        }
    }

    // The cache file is one nameless swap file in the test's folder holding
    // the values back to back.
    const std::vector<TestSwapFile> files = m_scratch.OpenSwapFiles();
    ASSERT_EQ(1u, files.size());
    EXPECT_NE(std::string::npos, files[0].m_path.find(" (deleted)")) << files[0].m_path;
    EXPECT_EQ(vireo_uint64(end), files[0].m_size);
    EXPECT_EQ(values[0] + values[1] + values[2] + values[3], TestScratchFiles::ReadSwapFile(files[0]));
    EXPECT_TRUE(m_scratch.NamedFiles().empty());
}

TEST_F(JoinLongDataCacheTest, StoringFollowsTheRelationLastSetAndNeedsOne)
{
    JlRecordingRelation first("first", { { IntCell(1), TextCell("from the first") } });
    JlRecordingRelation second("second", { { IntCell(2), TextCell("from the second one") } });
    first.Open(ETRelationalExpr::Context());
    second.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(first.Move(NEXT_ROW));
    ASSERT_TRUE(second.Move(NEXT_ROW));

    JoinLongDataCache cache(m_engine.GetConnection());
    ExpectInvalidArgumentAt([&] { cache.WriteData(JL_DOC, m_chunk.GetSqlData()); }, JL_CACHE_FILE);
    ExpectInvalidArgumentAt([&] { cache.RetrieveSourceDataToCache(JL_DOC, m_chunk.GetSqlData(), 0, 10); },
                            JL_CACHE_FILE);

    cache.SetSourceRelationalExpr(first);
    const std::string fromFirst = Store(cache);
    cache.SetSourceRelationalExpr(second);
    const std::string fromSecond = Store(cache);
    EXPECT_EQ(std::vector<std::string>{ "0/64" }, first.m_reads);
    EXPECT_EQ(std::vector<std::string>{ "0/64" }, second.m_reads);
    EXPECT_EQ("from the first", ReadBack(cache, fromFirst, 0, 4));
    EXPECT_EQ("from the second one", ReadBack(cache, fromSecond, 0, 4));
}

TEST_F(JoinLongDataCacheTest, TheScratchFileGoesWithTheCache)
{
    {
        JoinLongDataCache cache(m_engine.GetConnection());
        EXPECT_EQ(1u, m_scratch.OpenSwapFiles().size());
    }
    EXPECT_TRUE(m_scratch.OpenSwapFiles().empty());
}

// Under the memory-only strategy the scratch file is a memory file.
TEST(JoinLongDataCacheMemoryTest, UnderTheMemoryStrategyNoSwapFileIsOpened)
{
    TestSqlDataEngine engine;
    LentDataFactory factory;
    TestScratchFiles scratch(1);
    JoinLongDataCache cache(engine.GetConnection());
    EXPECT_TRUE(scratch.OpenSwapFiles().empty());
}
