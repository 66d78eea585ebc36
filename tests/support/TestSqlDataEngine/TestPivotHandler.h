#ifndef VIREO_TESTS_TESTPIVOTHANDLER_H
#define VIREO_TESTS_TESTPIVOTHANDLER_H

#include <string>
#include <vector>

#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtSimplePivotHandler.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The harness's PIVOT handler: it records every part it is offered and,
    // when it takes PIVOTs, computes the PIVOT over the rows of its table (a
    // TestRowTable) into a new in-memory table named "pivoted". It takes
    // SUM, MIN and MAX of INTEGER columns, COUNT of any column, COUNT(*),
    // FOR columns of its table and IN entries of literals; anything else it
    // refuses, as it refuses a table it cannot read.
    class TestPivotHandler : public SQLEngine::RURExtSimplePivotHandler
    {
    public:
        TestPivotHandler(const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table, bool in_takes,
                         std::vector<std::string>& io_recorder);

        ~TestPivotHandler() override;

        Support::SharedPtr<SQLEngine::RURExtResultSet> TakeResult() override;

        using SQLEngine::RURExtSimplePivotHandler::SetAggregateFn;

        bool SetAggregateFn(SQLEngine::SEAggrFunctionID in_function) override;
        bool SetAggregateColumn(SQLEngine::SEAggrFunctionID in_function, vireo_uint16 in_column) override;
        bool SetAggregateLiteral(SQLEngine::SEAggrFunctionID in_function, SQLEngine::AELiteral& in_literal) override;
        bool SetColumnReferenceList(SQLEngine::AEValueList* in_columns) override;
        bool SetPivotColumnList(SQLEngine::AEPivotColumnList* in_entries) override;
        bool SetGroupbyColumns(const RUR::RURResultSetColumns& in_columns) override;
        bool SetPivotMeasureColumns(const RUR::RURResultSetColumns& in_columns) override;
        bool SetTableName(const Support::vireo_wstring& in_name) override;

    private:
        // One aggregate: its function and the column it reads (-1 for
        // COUNT(*)).
        struct PivotAggregate
        {
            SQLEngine::SEAggrFunctionID m_function;
            vireo_int32 m_column;
        };

        bool IsIntegerColumn(vireo_uint16 in_column);

        Support::SharedPtr<SQLEngine::RURExtResultSet> m_table;
        bool m_takes;
        std::vector<std::string>& m_recorder;
        std::vector<PivotAggregate> m_aggregates;
        std::vector<vireo_uint16> m_forColumns;
        // The text of each entry's literals, entry by entry.
        std::vector<std::vector<std::string>> m_entries;
        std::vector<std::string> m_groupNames;
        std::vector<std::string> m_measureNames;
    };
}
}

#endif
