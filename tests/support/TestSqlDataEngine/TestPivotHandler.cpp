/*
 * Hears a PIVOT offer piece by piece, writes what it heard to the shared recorder and, when it
 * takes the offer, computes the pivoted rows in memory. The setters only collect: aggregates, FOR
 * columns, the literal texts of the IN entries and the output names. TakeResult depends on all of
 * them, so it has to come last; it groups the source rows, then fills one cell per aggregate and
 * IN entry for each group. A setter that returns false refuses its part of the offer.
 */
#include "support/TestSqlDataEngine/TestPivotHandler.h"

#include <map>
#include <utility>

#include <sql.h>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEPivotColumn.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    // Functions without a case here all record as "other", so the recorder cannot tell them apart.
    const char* PivotFunctionName(SEAggrFunctionID in_function)
    {
        switch (in_function)
        {
            case SE_FUNCT_COUNT:
                return "COUNT";
            case SE_FUNCT_COUNT_STAR:
                return "COUNT(*)";
            case SE_FUNCT_MAX:
                return "MAX";
            case SE_FUNCT_MIN:
                return "MIN";
            case SE_FUNCT_SUM:
                return "SUM";
            default:
                return "other";
        }
    }

    std::vector<std::string> PivotColumnNames(const Vireo::RUR::RURResultSetColumns& in_columns)
    {
        std::vector<std::string> names;
        for (vireo_uint16 i = 0; i < in_columns.GetColumnCount(); ++i)
        {
            vireo_wstring name;
            in_columns.GetColumn(i)->GetName(name);
            names.push_back(name.GetAsUTF8());
        }
        return names;
    }

    // A cell as the key of its group and the text an IN literal is
    // compared with.
    std::string PivotCellText(const Vireo::TestSqlEngine::TestCell& in_cell, bool in_isInteger)
    {
        // The length is passed because the text starts with a zero byte, at which a plain C string
        // would end. The marker thus differs from an empty text and from the text "null", so NULL
        // cells form a group of their own.
        if (in_cell.m_isNull)
        {
            return std::string("\0null", 5);
        }
        // Integers are compared as decimal text: a cell of 7 equals the literal text "7" but not
        // "07".
        return in_isInteger ? std::to_string(in_cell.m_number) : in_cell.m_text;
    }
}

namespace Vireo
{
namespace TestSqlEngine
{
    TestPivotHandler::TestPivotHandler(const SharedPtr<RURExtResultSet>& in_table, bool in_takes,
                                       std::vector<std::string>& io_recorder) :
        m_table(in_table), m_takes(in_takes), m_recorder(io_recorder)
    {
    }

    TestPivotHandler::~TestPivotHandler()
    {
    }

    bool TestPivotHandler::IsIntegerColumn(vireo_uint16 in_column)
    {
        return SQL_INTEGER == m_table->GetSelectColumns()->GetColumn(in_column)->GetMetadata()->GetSqlType();
    }

    bool TestPivotHandler::SetAggregateFn(SEAggrFunctionID in_function)
    {
        m_recorder.push_back(std::string("pivot ") + PivotFunctionName(in_function));
        // Column -1 marks an aggregate without an input column; TakeResult then skips the NULL
        // test and reads no cell.
        m_aggregates.push_back(PivotAggregate{ in_function, -1 });
        return true;
    }

    bool TestPivotHandler::SetAggregateColumn(SEAggrFunctionID in_function, vireo_uint16 in_column)
    {
        m_recorder.push_back(std::string("pivot ") + PivotFunctionName(in_function) + " of column " +
                             std::to_string(in_column));
        // COUNT accepts a column of any type because it only looks at the NULL flag. SUM, MIN and
        // MAX work on m_number and fill INTEGER measure columns, so they need an INTEGER input.
        // The request is recorded even when it is refused.
        const bool counts = (SE_FUNCT_COUNT == in_function);
        const bool computes = (SE_FUNCT_SUM == in_function) || (SE_FUNCT_MIN == in_function) ||
                              (SE_FUNCT_MAX == in_function);
        if (!counts && !(computes && IsIntegerColumn(in_column)))
        {
            return false;
        }
        m_aggregates.push_back(PivotAggregate{ in_function, in_column });
        return true;
    }

    bool TestPivotHandler::SetAggregateLiteral(SEAggrFunctionID in_function, AELiteral&)
    {
        m_recorder.push_back(std::string("pivot ") + PivotFunctionName(in_function) + " of a literal");
        return false;
    }

    bool TestPivotHandler::SetColumnReferenceList(AEValueList* in_columns)
    {
        std::string record = "pivot FOR";
        // The order matters: the k-th column kept here is compared with the k-th literal of each
        // IN entry. The record is written only after every column has been resolved to one of the
        // table.
        for (vireo_uint32 i = 0; i < in_columns->GetChildCount(); ++i)
        {
            RURExtColumnRef column;
            if (!GetTableColRef(in_columns->GetChild(i), column))
            {
                return false;
            }
            m_forColumns.push_back(column.GetColumnIndex());
            record += " " + std::to_string(column.GetColumnIndex());
        }
        m_recorder.push_back(record);
        return true;
    }

    bool TestPivotHandler::SetPivotColumnList(AEPivotColumnList* in_entries)
    {
        // Each entry becomes one list of texts, so an entry of 'a' and 1 is kept as "a" and "1".
        // It needs a literal for every FOR column, since TakeResult indexes it by FOR position.
        // Any value that is not a literal refuses the list.
        for (vireo_uint32 j = 0; j < in_entries->GetChildCount(); ++j)
        {
            const AEValueList& values = *in_entries->GetEntry(j)->GetChild(0)->GetAsValueList();
            std::vector<std::string> texts;
            for (vireo_uint32 k = 0; k < values.GetChildCount(); ++k)
            {
                const AEValueExpr* value = values.GetValueExpr(k);
                if (AE_NT_VX_LITERAL != value->GetNodeType())
                {
                    return false;
                }
                texts.push_back(value->GetAsLiteral()->GetLiteralValue().GetAsUTF8());
            }
            m_entries.push_back(texts);
        }
        m_recorder.push_back("pivot IN " + std::to_string(m_entries.size()) + " entries");
        return true;
    }

    bool TestPivotHandler::SetGroupbyColumns(const RUR::RURResultSetColumns& in_columns)
    {
        m_groupNames = PivotColumnNames(in_columns);
        return true;
    }

    bool TestPivotHandler::SetPivotMeasureColumns(const RUR::RURResultSetColumns& in_columns)
    {
        m_measureNames = PivotColumnNames(in_columns);
        return true;
    }

    bool TestPivotHandler::SetTableName(const vireo_wstring& in_name)
    {
        m_recorder.push_back("pivot table " + in_name.GetAsUTF8());
        return true;
    }

    // Builds the output in three steps: column specs, groups of source rows, then one output row
    // per group. The m_takes switch is consulted only here, so a declining handler has still
    // recorded the parts offered to it. A table that is not a TestRowTable is declined too,
    // because the rows are read directly from its members.
    SharedPtr<RURExtResultSet> TestPivotHandler::TakeResult()
    {
        TestRowTable* source = dynamic_cast<TestRowTable*>(m_table.Get());
        if (!m_takes || (nullptr == source))
        {
            m_recorder.push_back("pivot declined");
            return SharedPtr<RURExtResultSet>();
        }
        const std::vector<vireo_uint16>& groupColumns = GetPivot().GetGroupbyColumnNumbers();
        std::vector<TestColumnSpec> specs;
        // m_groupNames must run parallel to the pivot's group column numbers, as both are read
        // with the same index. Grouping columns other than INTEGER become VARCHAR.
        for (size_t g = 0; g < groupColumns.size(); ++g)
        {
            specs.push_back(TypedColumn(m_groupNames[g], IsIntegerColumn(groupColumns[g]) ? SQL_INTEGER : SQL_VARCHAR));
        }
        for (const std::string& name : m_measureNames)
        {
            specs.push_back(TypedColumn(name, SQL_INTEGER));
        }

        // The groups in the order their first rows come.
        std::map<std::vector<std::string>, size_t> groupOf;
        std::vector<std::vector<size_t>> groups;
        // Groups hold indexes into the source rows, not copies. Without grouping columns every key
        // is empty and all live rows fall into one group; without live rows there is no group and
        // the result is empty.
        for (size_t r = 0; r < source->m_rows.size(); ++r)
        {
            if (source->m_deleted[r])
            {
                continue;
            }
            std::vector<std::string> key;
            for (const vireo_uint16 column : groupColumns)
            {
                key.push_back(PivotCellText(source->m_rows[r][column], IsIntegerColumn(column)));
            }
            // The index offered is the one a new group would get, and insert ignores it when the
            // key exists. Rows keyed A, B, A give the groups {0, 2} and {1}.
            const auto found = groupOf.insert(std::make_pair(key, groups.size()));
            if (found.second)
            {
                groups.push_back(std::vector<size_t>());
            }
            groups[found.first->second].push_back(r);
        }

        std::vector<std::vector<TestCell>> rows;
        for (const std::vector<size_t>& group : groups)
        {
            std::vector<TestCell> row;
            for (const vireo_uint16 column : groupColumns)
            {
                // Any row of the group would do, as their keys are equal. Copying the cell and not
                // the key text keeps NULL and integers in their own form.
                row.push_back(source->m_rows[group.front()][column]);
            }
            // Cells run through all entries of the first aggregate before the second, and
            // m_measureNames must follow that order. With 2 aggregates and 3 entries, the second
            // aggregate's first entry is measure cell 3, counted from 0.
            for (const PivotAggregate& aggregate : m_aggregates)
            {
                for (const std::vector<std::string>& entry : m_entries)
                {
                    bool any = false;
                    vireo_int32 value = 0;
                    for (const size_t r : group)
                    {
                        const std::vector<TestCell>& cells = source->m_rows[r];
                        bool matches = true;
                        for (size_t k = 0; matches && (k < m_forColumns.size()); ++k)
                        {
                            matches = (PivotCellText(cells[m_forColumns[k]], IsIntegerColumn(m_forColumns[k])) ==
                                       entry[k]);
                        }
                        // Rows that miss the entry or have a NULL input add nothing, but their
                        // group keeps its output row, since grouping came before this test.
                        if (!matches || ((0 <= aggregate.m_column) && cells[aggregate.m_column].m_isNull))
                        {
                            continue;
                        }
                        const vireo_int32 cell = (0 <= aggregate.m_column) ? cells[aggregate.m_column].m_number : 0;
                        // While any is false the first cell replaces the initial 0, which would
                        // otherwise win a MIN over positive values. Cells 5, 3, 4 give MIN 5, 3, 3
                        // and SUM 5, 8, 12; the counting functions go through default.
                        switch (aggregate.m_function)
                        {
                            case SE_FUNCT_SUM:
                                value = any ? value + cell : cell;
                                break;
                            case SE_FUNCT_MIN:
                                value = (any && (value < cell)) ? value : cell;
                                break;
                            case SE_FUNCT_MAX:
                                value = (any && (value > cell)) ? value : cell;
                                break;
                            default:
                                ++value;
                                break;
                        }
                        any = true;
                    }
                    // When no row contributed, a count is 0 while SUM, MIN and MAX are NULL.
                    const bool counts = (SE_FUNCT_COUNT == aggregate.m_function) ||
                                        (SE_FUNCT_COUNT_STAR == aggregate.m_function);
                    row.push_back((any || counts) ? IntCell(value) : NullCell());
                }
            }
            rows.push_back(row);
        }
        m_recorder.push_back("pivot taken");
        return SharedPtr<RURExtResultSet>(new TestRowTable("pivoted", specs, rows, false));
    }
}
}
