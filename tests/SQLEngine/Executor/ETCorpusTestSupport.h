#ifndef VIREO_TESTS_ETCORPUSTESTSUPPORT_H
#define VIREO_TESTS_ETCORPUSTESTSUPPORT_H

#include <sql.h>
#include <sqlext.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

// The one road of the statement corpus: SQL text prepared and executed
// through the data engine, its rows read back as text.
namespace EngineTestHelpers
{
    // A cell as the corpus writes it: NULL as "-", whole numbers in decimal,
    // a DOUBLE or REAL with up to 17 significant digits ("%.17g"), an exact
    // number as its text, a DATE as YYYY-MM-DD, characters as their bytes.
    inline std::string CorpusCellText(Vireo::Support::SqlData& in_cell)
    {
        if (in_cell.IsNull())
        {
            return "-";
        }
        const Vireo::Support::SqlTypeMetadata& type = *in_cell.GetMetadata();
        const void* buffer = in_cell.GetBuffer();
        char text[40];
        switch (type.GetSqlType())
        {
            case SQL_INTEGER:
                return std::to_string(*static_cast<const vireo_int32*>(buffer));
            case SQL_SMALLINT:
                return std::to_string(*static_cast<const vireo_int16*>(buffer));
            case SQL_BIGINT:
                std::snprintf(text, sizeof(text), "%" PRId64, *static_cast<const vireo_int64*>(buffer));
                return text;
            case SQL_DOUBLE:
            case SQL_FLOAT:
                std::snprintf(text, sizeof(text), "%.17g", *static_cast<const double*>(buffer));
                return text;
            case SQL_REAL:
                std::snprintf(text, sizeof(text), "%.17g", static_cast<double>(*static_cast<const float*>(buffer)));
                return text;
            case SQL_TYPE_DATE:
            case SQL_DATE:
                return static_cast<const Vireo::Support::ZUZDate*>(buffer)->ToString();
            default:
                break;
        }
        if (type.IsExactNumericType())
        {
            return static_cast<const Vireo::Support::ZUZExactNumericType*>(buffer)->ToString(true);
        }
        return std::string(static_cast<const char*>(buffer), in_cell.GetLength());
    }

    // The rows of one execution of the statement, each row's cells joined by
    // "|". A failure to prepare or execute, or a posted record, fails the
    // test and gives the rows read so far.
    inline std::vector<std::string> CorpusRowsOf(TestExecutionDoubles::ExecutionEngine& io_engine,
                                                 const std::string& in_sql)
    {
        std::vector<std::string> rows;
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = io_engine.PrepareSql(in_sql);
        TestExecutionDoubles::ExecutionRun run(1);
        run.Execute(*executor);
        for (const TestExecutionDoubles::PostedRecord& record : run.m_listener.m_posted)
        {
            ADD_FAILURE() << "posted " << record.m_key << " for " << in_sql;
        }
        Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
        if (nullptr == result)
        {
            ADD_FAILURE() << "no result for " << in_sql;
            return rows;
        }
        result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        Vireo::RUR::IColumns* columns = result->GetSelectColumns();
        std::vector<Vireo::Support::AutoPtr<Vireo::Support::SqlData>> cells;
        for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
        {
            cells.push_back(io_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(
                *columns->GetColumn(i)->GetMetadata()));
        }
        while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
        {
            std::string row;
            for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
            {
                // A result only sets the flag for NULL: the reader clears it
                // before each value, as the ODBC layer does.
                cells[i]->SetNull(false);
                result->RetrieveData(i, cells[i].Get(), 0, -1);
                row += ((0 == i) ? "" : "|") + CorpusCellText(*cells[i]);
            }
            rows.push_back(row);
        }
        result->CloseCursor();
        return rows;
    }
}

#endif
