#ifndef VIREO_TESTS_RUR_TEMPORARYTABLE_TEMPORARYTABLEFIXTURE_H
#define VIREO_TESTS_RUR_TEMPORARYTABLE_TEMPORARYTABLEFIXTURE_H

// A memory budget, the shared test driver installed as the process's driver,
// and a connection over it: what temporary tables, row-list tables and the
// long-data cache need around them.

#include "../RURConnectionTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/TemporaryTable/LongDataCacheTable.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/TableInRowlist.h"
#include "RUR/TemporaryTable/TemporaryTable.h"
#include "RUR/TemporaryTable/TemporaryTableFactory.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "TemporaryTableTestHelpers.h"

namespace TemporaryTableTest
{
    using Vireo::SQLEngine::ETMSSwapAssistant;

    // The cache table of the tests: its source is one value the test sets,
    // delivered in chunks of at most the requested size.
    class SourcedCacheTable : public LongDataCacheTable
    {
    public:
        using LongDataCacheTable::LongDataCacheTable;

        bool RetrieveSourceDataToCache(vireo_uint16, SqlData* io_data, vireo_int32 in_offset,
                                       vireo_int32 in_maxSize) override
        {
            const std::string part = m_source.substr(static_cast<size_t>(in_offset), static_cast<size_t>(in_maxSize));
            io_data->SetNull(false);
            io_data->SetLength(static_cast<vireo_uint32>(part.size()));
            if (!part.empty())
            {
                memcpy(io_data->GetBuffer(), part.data(), part.size());
            }
            return static_cast<size_t>(in_offset) + part.size() < m_source.size();
        }

        std::string m_source;
    };

    // A temporary table that caches its long data as the executor's tables
    // do: the whole value into the cache table, its bookmark into the row.
    class CachingTable : public TemporaryTable
    {
    public:
        using TemporaryTable::TemporaryTable;

        bool WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn, SqlData* in_sqlData,
                                        vireo_uint32 in_offset) override
        {
            if (0 != in_offset)
            {
                return false;
            }
            // One long column: every value handed here takes a cache row.
            SourcedCacheTable* cache = static_cast<SourcedCacheTable*>(m_info->m_cacheTable.Get());
            cache->AppendRow();
            cache->m_source.assign(static_cast<const char*>(in_sqlData->GetBuffer()), in_sqlData->GetLength());
            cache->WriteAllData(in_column, in_sourceColumn, in_sqlData);
            unsigned char bookmark[8];
            cache->GetBookmark(bookmark);
            m_currentBlock->WriteData(m_info->m_bookmarkColumnIndex, bookmark, sizeof(bookmark));
            return false;
        }
    };

    // A row-list table whose long data never leaves the row.
    class PlainRowlistTable : public TableInRowlist
    {
    public:
        using TableInRowlist::TableInRowlist;

        bool RetrieveDataFromSource(vireo_uint16, SqlData*, vireo_int32, vireo_int32) override
        {
            return false;
        }

        bool WriteDataToCacheFromSource(vireo_uint16, vireo_uint16, SqlData*, vireo_uint32) override
        {
            return false;
        }
    };

    class TableFixture : public RURTestHelpers::ConnectionTest
    {
    protected:
        void SetUp() override
        {
            ConnectionTest::SetUp();
            m_budget = new MemoryManager(1 << 24, 100);
            MemoryManager::SetInstance(m_budget);
            RURDriverSingleton::SetInstance(m_driver.get(), 1);
        }

        void TearDown() override
        {
            if (m_budget)
            {
                EXPECT_EQ(0u, m_budget->GetQueryMemoryUsage(&m_context));
            }
            RURDriverSingleton::SetInstance(nullptr, 0);
            MemoryManager::SetInstance(nullptr);
            ConnectionTest::TearDown();
        }

        std::unique_ptr<TemporaryTable> MakeTable(IColumns* in_columns, bool in_compressed,
                                                  vireo_uint32 in_blockSize = 4096)
        {
            AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(in_columns));
            return std::unique_ptr<TemporaryTable>(TemporaryTableFactory::MakeNewTemporaryTable(
                m_context, info, LONG_DATA_WIDTH, in_compressed, new ETMSSwapAssistant(0), in_blockSize, 2));
        }

        std::unique_ptr<PlainRowlistTable> MakeRowlist(IColumns* in_columns, vireo_uint32 in_viewSize = 4096)
        {
            AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(in_columns));
            std::unique_ptr<PlainRowlistTable> table(new PlainRowlistTable(info, in_viewSize, false));
            table->InitializeColumns({});
            return table;
        }

        MemoryTestHelpers::FakeMemoryContext m_context;
        MemoryManager* m_budget = nullptr;
        Types m_types;
    };
}

#endif
