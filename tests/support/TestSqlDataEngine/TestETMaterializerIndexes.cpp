/*
 * Replaces an equality filter over a table with a seek through one of the table's indexes. The
 * filter is checked from the outside in: the operand and operator, then the two sides, then the
 * owner of the column, and last the presence of a fitting index; a mismatch gives null and leaves
 * io_relations as it was. The nodes are then built from the seek value upwards, each handed to the
 * next: value source, condition generator, index, bookmark source, indexed table.
 */
#include "support/TestSqlDataEngine/TestETMaterializerIndexes.h"

#include <map>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETIndexBookmarkSource.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/ETree/Value/ETConversionlessSeekConditionDataSource.h"
#include "SQLEngine/Executor/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtColumnCondition.h"
#include "SQLEngine/RURExt/RURExtIndex.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // The table's seekable index led by the column that gives table
        // bookmarks, or null.
        const IUseableIndexMetadata* IndexLedBy(RURExtResultSet& in_table, vireo_uint16 in_column)
        {
            const IIndexMetadataList* indexes = in_table.GetIndexes();
            // The null test sits in the loop condition, so a table without an index list goes
            // straight to the null return.
            for (vireo_uint32 i = 0; (nullptr != indexes) && (i < indexes->GetIndexCount()); ++i)
            {
                const IUseableIndexMetadata* index =
                    dynamic_cast<const IUseableIndexMetadata*>(indexes->GetIndexMetadata(i));
                // The cast gives null for metadata that does not implement IUseableIndexMetadata;
                // such an entry is skipped, as is an index that cannot lead back to table rows.
                if ((nullptr == index) || !index->CanProduceTableBookmarks())
                {
                    continue;
                }
                const std::map<vireo_uint16, vireo_uint16>& map = index->GetColumnMap();
                const std::map<vireo_uint16, vireo_uint16>::const_iterator key = map.find(in_column);
                // The map goes from table column to position in the key. If it takes column 3 to 0
                // and column 5 to 1, column 3 leads the key and column 5 does not. One key value
                // is supplied later, so an index on several columns must also support a seek on
                // part of its key. The first index that fits is taken.
                if ((map.end() != key) && (0 == key->second) &&
                    ((1 == index->GetIndexColumns().size()) || index->SupportsPartialKeySeek()))
                {
                    return index;
                }
            }
            return nullptr;
        }
    }

    AutoPtr<ETRelationalExpr> TestETMaterializerIndexes::MaterializeIndexedSelect(
        ETMaterializer& in_materializer, AESelect& in_select, const ParameterDataStep& in_parameterData,
        std::map<const AENamedRelationalExpr*, ETRelationalExpr*>& io_relations)
    {
        AERelationalExpr& operand = *in_select.GetOperand();
        AEBooleanExpr& condition = *in_select.GetSelectCond();
        if ((AE_NT_RX_TABLE != operand.GetNodeType()) || (AE_NT_BX_COMPARISON != condition.GetNodeType()) ||
            (SE_COMP_EQ != condition.GetAsComparison()->GetComparisonOp()))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AEValueList& left = *condition.GetAsComparison()->GetLeftOperand();
        AEValueList& right = *condition.GetAsComparison()->GetRightOperand();
        // The column must stand on the left: ? = column is refused here, and so is a row
        // comparison with two values a side.
        if ((1 != left.GetChildCount()) || (1 != right.GetChildCount()) ||
            (AE_NT_VX_COLUMN != left.GetValueExpr(0)->GetNodeType()) ||
            ((AE_NT_VX_PARAMETER != right.GetValueExpr(0)->GetNodeType()) &&
             (AE_NT_VX_LITERAL != right.GetValueExpr(0)->GetNodeType())))
        {
            return AutoPtr<ETRelationalExpr>();
        }
        AETable& aeTable = *operand.GetAsTable();
        AEColumn& column = *left.GetValueExpr(0)->GetAsColumn();
        SharedPtr<RURExtResultSet> table = aeTable.GetTable();
        // A filter may name a column of an enclosing query's table; its number would mean nothing
        // in this table's index map.
        if (column.GetNamedRelationalExpr() != &aeTable)
        {
            return AutoPtr<ETRelationalExpr>();
        }
        const IUseableIndexMetadata* index = IndexLedBy(*table, column.GetColumnNum());
        if (nullptr == index)
        {
            return AutoPtr<ETRelationalExpr>();
        }

        AEValueExpr& value = *right.GetValueExpr(0);
        AutoVector<ETSeekConditionDataSource> sources;
        if (AE_NT_VX_PARAMETER == value.GetNodeType())
        {
            AEParameter* parameter = value.GetAsParameter();
            ETSeekConditionDataSource* source = new ETConversionlessSeekConditionDataSource(
                in_materializer.MaterializeValueExpr(parameter), *column.GetMetadata(), false);
            // The vector takes over the source, and the same pointer is then registered with the
            // parameter's data, so the source has to stay alive as long as that data may notify
            // it.
            sources.push_back(source);
            in_parameterData(parameter)->RegisterCacheInvalidationListener(source);
        }
        else
        {
            // A literal in its own type, converted into the column's when
            // the types differ and the conversion keeps the order.
            const SqlTypeMetadata& valueType = *value.GetMetadata();
            const SqlTypeMetadata& columnType = *column.GetMetadata();
            SharedPtr<ETValueExpr> literal(static_cast<ETValueExpr*>(
                ETLiteralFactory::MakeNewLiteral(value.GetAsLiteral()->GetLiteralValue(), valueType)));
            // The type codes alone are compared, so a VARCHAR literal of length 3 against a
            // VARCHAR column of length 20 counts as the same type and gets no converting source.
            if (valueType.GetSqlType() == columnType.GetSqlType())
            {
                sources.push_back(new ETConversionlessSeekConditionDataSource(literal, columnType, false));
            }
            else if (AEIndexUtilities::IsSupportedConversionForIndexing(valueType, columnType))
            {
                sources.push_back(new ETConvertingSeekConditionDataSource(
                    literal, value, columnType, *in_materializer.GetExecutorContext()->GetWarningListener(), false,
                    in_materializer.GetConnection()));
            }
            else
            {
                return AutoPtr<ETRelationalExpr>();
            }
        }
        // Whichever branch ran has added exactly one source by now, matching the single key column
        // being sought.
        AutoPtr<ETSeekConditionGenerator> generator(
            new ETSeekConditionGenerator(*index, sources, AutoPtr<RURExtColumnCondition>()));
        AutoPtr<ETIndex> node(new ETIndex(table, table->OpenIndex(index, false, false), generator, false));
        AutoPtr<ETBookmarkSource> stream(new ETIndexBookmarkSource(node, AutoPtr<ETScreeningPredicate>(), false));
        AutoPtr<ETIndexedTable> indexed(new ETIndexedTable(table, stream, aeTable.IsOuterJoinExpr()));
        // The map gets a plain pointer that does not own the node, and it must be taken before
        // Relinquish empties the holder.
        io_relations[&aeTable] = indexed.Get();
        return AutoPtr<ETRelationalExpr>(indexed.Relinquish());
    }
}
}
