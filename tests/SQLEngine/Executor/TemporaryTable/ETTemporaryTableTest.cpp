#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IStatement.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlData;

namespace
{
    const size_t TEMP_TABLE_LONG_LENGTH = 100 * 1024;

    const vireo_uint64 TEMP_TABLE_LONG_ROWS = 3;

    class ETTemporaryTableTest : public ETSortFixture
    {
    protected:
        ETTemporaryTableTest() : m_columns(ColumnsOf(LongValueColumns()))
        {
        }

        static std::string LongValue(vireo_uint64 in_row)
        {
            return GeneratedText(in_row, TEMP_TABLE_LONG_LENGTH + in_row);
        }

        // A table over a relation of (k, 100 KB doc) rows with the given
        // bookmark size, filled from it.
        AutoPtr<ETTemporaryTable> Filled(vireo_uint16 in_bookmarkSize)
        {
            // Made once: the source is read again for every part.
            std::shared_ptr<std::vector<TestCell>> values(new std::vector<TestCell>());
            for (vireo_uint64 row = 0; row < TEMP_TABLE_LONG_ROWS; ++row)
            {
                values->push_back(TextCell(LongValue(row)));
            }
            m_relation.reset(new TestGeneratedRelation(
                "long", LongValueColumns(), TEMP_TABLE_LONG_ROWS,
                [values](vireo_uint64 in_row, vireo_uint16 in_column) {
                    return (0 == in_column) ? IntCell(static_cast<vireo_int32>(in_row)) : values->at(in_row);
                }));
            m_relation->m_bookmarkSize = in_bookmarkSize;
            m_relation->Open(ETRelationalExpr::Context());
            RURExtDataEngineContext& context = m_engine.GetContext();
            AutoPtr<Vireo::RUR::TemporaryTableInfo> info(new ETTemporaryTableInfo(
                *context.GetStatement()->GetParentConnection(), context, false, *m_columns, m_relation.get(), false));
            AutoPtr<ETTemporaryTable> table(new ETTemporaryTable(context, std::move(info), m_relation.get(), 4096, 3,
                                                                 new ETMSSwapAssistant(0), false));
            ETRelationalRetriever::RetrieveAll(*m_columns, *m_relation, *table, m_cancel);
            return table;
        }

        // The long value of the current row, read in parts of in_part bytes.
        std::string ReadInParts(ETTemporaryTable& io_table, vireo_int32 in_part)
        {
            Vireo::Support::SqlDataFactory factory;
            AutoPtr<SqlData> data = factory.CreateNewSqlData(*m_columns->GetColumn(1)->GetMetadata());
            std::string value;
            for (;;)
            {
                const bool more = io_table.RetrieveData(1, data.Get(), static_cast<vireo_int32>(value.size()), in_part);
                if (data->IsNull())
                {
                    return "-";
                }
                value.append(static_cast<const char*>(data->GetBuffer()), data->GetLength());
                if (!more || (0 == data->GetLength()))
                {
                    return value;
                }
            }
        }

        AutoPtr<Vireo::RUR::IColumns> m_columns;
        std::unique_ptr<TestGeneratedRelation> m_relation;
    };
}

// Without source bookmarks the values go to the long-data cache table; with
// 8-byte bookmarks they are read back from the source. Either way every
// value comes back byte-exact in 7-byte parts, and the source is asked for a
// bookmark once per row at most, however many parts a value is written in.
TEST_F(ETTemporaryTableTest, LongValuesReadBackWholeInSmallPartsWithOneBookmarkPerRow)
{
    for (const vireo_uint16 bookmarkSize : { 0, 8 })
    {
        SCOPED_TRACE(bookmarkSize);
        AutoPtr<ETTemporaryTable> table = Filled(bookmarkSize);
        EXPECT_EQ((8 == bookmarkSize) ? TEMP_TABLE_LONG_ROWS : 0u, m_relation->m_getBookmarks);
        for (vireo_uint64 row = 0; row < TEMP_TABLE_LONG_ROWS; ++row)
        {
            SCOPED_TRACE(row);
            ASSERT_TRUE(table->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
            EXPECT_TRUE(LongValue(row) == ReadInParts(*table, 7));
        }
        EXPECT_FALSE(table->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
        EXPECT_EQ((8 == bookmarkSize), 0u < m_relation->m_gotoBookmarks);

        if (8 == bookmarkSize)
        {
            // A value written in two parts: the second part writes no
            // bookmark.
            ASSERT_TRUE(m_relation->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(ETTemporaryTable::DIR_ABSOLUTE), 1)));
            Vireo::Support::DataRequest request = RequestFor(*m_relation, 1);
            request.SetMaxSize(300);
            m_relation->RetrieveData(1, request);
            SqlData* part = request.GetSqlData();
            const vireo_uint64 before = m_relation->m_getBookmarks;
            table->AppendRow();
            table->WriteData(1, part, 0);
            table->WriteData(1, part, 300);
            EXPECT_EQ(before + 1, m_relation->m_getBookmarks);
            // A refilled table bookmarks its rows again.
            table->CloseCursor();
            table->AppendRow();
            table->WriteData(1, part, 0);
            EXPECT_EQ(before + 2, m_relation->m_getBookmarks);
            table->CloseCursor();
            table->AppendRow();
            table->WriteData(1, part, 0);
            EXPECT_EQ(before + 3, m_relation->m_getBookmarks);
        }
    }
}
