/*
 * Computes an UNPIVOT in memory from the rows of a TestRowTable, or declines it with an empty
 * pointer. Passdown records the offer, describes the output columns from the node, and then builds
 * one candidate row for each pair of live source row and UNPIVOT entry. What a cell holds depends
 * on the kind of its column: a source value copied through, a measure of the entry, or the entry's
 * label. The recorder gets a second line telling whether the UNPIVOT was taken or declined.
 */
#include "support/TestSqlDataEngine/TestUnpivotHandler.h"

#include <sql.h>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinition.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace TestSqlEngine
{
    TestUnpivotHandler::TestUnpivotHandler(const SharedPtr<RURExtResultSet>& in_table, bool in_takes,
                                           std::vector<std::string>& io_recorder) :
        m_table(in_table), m_takes(in_takes), m_recorder(io_recorder)
    {
    }

    TestUnpivotHandler::~TestUnpivotHandler()
    {
    }

    SharedPtr<RURExtResultSet> TestUnpivotHandler::Passdown(AEUnpivot* in_node)
    {
        const AEUnpivotGroupDefinitionList& groups = *in_node->GetUnpivotGroupDefinitionList();
        m_recorder.push_back("unpivot " + in_node->GetCorName().GetAsUTF8() + " over " +
                             std::to_string(groups.GetChildCount()) + " entries");
        // Null for a table of another class, whose rows cannot be read here; the offer is then
        // declined even when the handler takes UNPIVOTs.
        TestRowTable* source = dynamic_cast<TestRowTable*>(m_table.Get());
        if (!m_takes || (nullptr == source))
        {
            m_recorder.push_back("unpivot declined");
            return SharedPtr<RURExtResultSet>();
        }
        const std::vector<UnpivotColumnType>& kinds = in_node->GetColumnTypes();
        // The meaning of mapping[c] follows kinds[c]: for an unreferenced column it is a column of
        // the source table, for a measure a position in the entry's column list, and for a label a
        // position in its alias list, or in its column list when it has no alias.
        const std::vector<vireo_uint16>& mapping = in_node->GetUnpivotGroupDefMapping();
        std::vector<TestColumnSpec> specs;
        for (vireo_uint16 c = 0; c < in_node->GetColumnCount(); ++c)
        {
            vireo_wstring name;
            in_node->GetColumn(c)->GetName(name);
            const bool isInteger = (SQL_INTEGER == in_node->GetColumn(c)->GetMetadata()->GetSqlType());
            specs.push_back(TypedColumn(name.GetAsUTF8(), isInteger ? SQL_INTEGER : SQL_VARCHAR));
        }

        std::vector<std::vector<TestCell>> rows;
        for (size_t r = 0; r < source->m_rows.size(); ++r)
        {
            // Deleted rows keep their place in m_rows, so they have to be skipped by their flag.
            if (source->m_deleted[r])
            {
                continue;
            }
            const std::vector<TestCell>& cells = source->m_rows[r];
            // The entries run inside the source rows, so the output stays grouped by source row:
            // two rows and three entries give up to six rows, the first three from the first row.
            for (vireo_uint32 g = 0; g < groups.GetChildCount(); ++g)
            {
                const AEUnpivotGroupDefinition& group = *groups.GetEntry(g);
                std::vector<TestCell> row;
                bool anyMeasure = false;
                for (size_t c = 0; c < kinds.size(); ++c)
                {
                    if (UNPIVOT_COL_UNREFERENCED == kinds[c])
                    {
                        row.push_back(cells[mapping[c]]);
                        continue;
                    }
                    if (UNPIVOT_COL_MEASURE == kinds[c])
                    {
                        RURExtColumnRef column;
                        // A measure that is not a plain table column cannot be looked up in the
                        // cells. The whole UNPIVOT is declined then, and the rows built so far are
                        // dropped.
                        if (!GetTableColRef(group.GetColumnList()->GetChild(mapping[c]), column))
                        {
                            m_recorder.push_back("unpivot declined");
                            return SharedPtr<RURExtResultSet>();
                        }
                        TestCell cell = cells[column.GetColumnIndex()];
                        // An INTEGER source column can feed a measure whose output column is
                        // VARCHAR. The number is then turned into text, 7 into '7', so that the
                        // cell fits its column's type. A NULL stays as it is.
                        if (!cell.m_isNull && (SQL_INTEGER != specs[c].m_sqlType) &&
                            (SQL_INTEGER == m_table->GetSelectColumns()
                                                ->GetColumn(column.GetColumnIndex())
                                                ->GetMetadata()
                                                ->GetSqlType()))
                        {
                            cell = TextCell(std::to_string(cell.m_number));
                        }
                        anyMeasure = anyMeasure || !cell.m_isNull;
                        row.push_back(cell);
                        continue;
                    }
                    // The entry's alias, or the name of its column.
                    vireo_wstring label;
                    // An alias that is not a literal gives an empty label.
                    if (group.HasAlias())
                    {
                        const AEValueExpr* alias = group.GetAliasList()->GetValueExpr(mapping[c]);
                        label = (AE_NT_VX_LITERAL == alias->GetNodeType()) ? alias->GetAsLiteral()->GetLiteralValue()
                                                                           : vireo_wstring();
                    }
                    else
                    {
                        group.GetColumnList()->GetValueExpr(mapping[c])->GetName(label);
                    }
                    // For an INTEGER label column the text must begin with a number, as std::stoi
                    // raises otherwise: '2001' becomes 2001.
                    row.push_back((SQL_INTEGER == specs[c].m_sqlType) ? IntCell(std::stoi(label.GetAsUTF8()))
                                                                      : TextCell(label.GetAsUTF8()));
                }
                // Without INCLUDE NULLS a row is dropped only when all its measures are NULL. With
                // measures (NULL, 5) it stays, and with (NULL, NULL) it goes.
                if (anyMeasure || in_node->IncludeNulls())
                {
                    rows.push_back(row);
                }
            }
        }
        m_recorder.push_back("unpivot taken");
        return SharedPtr<RURExtResultSet>(new TestRowTable("unpivoted", specs, rows, false));
    }
}
}
