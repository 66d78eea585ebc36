#include "SQLEngine/RURExt/RURExtAbstractProjectionHandler.h"

#include <vector>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "SQLEngine/RURExt/RURExtProjectValPassdownVisitor.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    vireo_wstring ProjectedColumnName(AETable& in_table, vireo_uint16 in_column)
    {
        vireo_wstring name;
        in_table.GetColumn(in_column)->GetName(name);
        return name;
    }
}

    RURExtAbstractProjectionHandler::RURExtAbstractProjectionHandler() : m_nextResultColumn(0)
    {
    }

    RURExtAbstractProjectionHandler::~RURExtAbstractProjectionHandler()
    {
    }

    AutoPtr<AETable> RURExtAbstractProjectionHandler::Passdown(AEProject* in_node)
    {
        VIREO_ASSERT(in_node);
        if ((nullptr != in_node->GetOperand()) && (AE_NT_RX_TABLE == in_node->GetOperand()->GetNodeType()))
        {
            m_table = in_node->GetOperand()->GetAsTable()->GetTable();
        }
        AEValueList* list = in_node->GetProjectionList();
        VIREO_ASSERT(list);
        const vireo_uint16 count = VIREO_NUMBER_CAST(vireo_uint16, list->GetChildCount());
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            PassdownValueExpr(list, i);
        }

        const SharedPtr<RURExtResultSet> result = TakeResult();
        if (result.IsNull())
        {
            return AutoPtr<AETable>();
        }
        AutoPtr<AETable> newTable(new AETable(result));
        if (AE_NT_RX_DUMMYTABLE == in_node->GetOperand()->GetNodeType())
        {
            // The one-row table of a query without FROM has no names to
            // hand on; only the items' aliases name the new columns.
            ApplyAliases(*list, newTable);
        }
        else
        {
            UpdateCorrelationSpecAndRenamedColumns(*list, *in_node->GetOperand()->GetAsTable(), newTable);
        }
        if (m_projectionMap.size() == count)
        {
            return newTable;
        }
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            UpdateProjectList(list, i, newTable.Get());
        }
        AutoPtr<AERelationalExpr> old = in_node->ReplaceOperand(AutoPtr<AERelationalExpr>(newTable.Relinquish()));
        return AutoPtr<AETable>();
    }

    void RURExtAbstractProjectionHandler::PassdownValueExpr(AEValueList* in_list, vireo_uint16 in_index)
    {
        AEValueExpr* item = in_list->GetChild(in_index)->GetAsValueExpr();
        if (!RURExtProjectValPassdownVisitor(*this).Passdown(item))
        {
            return;
        }
        while (AE_NT_VX_RENAME == item->GetNodeType())
        {
            item = item->GetChild(0)->GetAsValueExpr();
        }
        RURExtColumnRef ref;
        if (GetTableColRef(item, ref) && (0 != m_columnMap.count(ref.GetColumnIndex())))
        {
            m_projectionMap[in_index] = m_columnMap[ref.GetColumnIndex()];
            return;
        }
        m_projectionMap[in_index] = m_nextResultColumn++;
    }

    void RURExtAbstractProjectionHandler::UpdateProjectList(AEValueList* in_list, vireo_uint16 in_index,
                                                            AETable* in_resultTable)
    {
        AENode* item = in_list->GetChild(in_index);
        const std::map<vireo_uint16, vireo_uint16>::const_iterator whole = m_projectionMap.find(in_index);
        if (m_projectionMap.end() != whole)
        {
            in_list->ReplaceNode(in_index, SharedPtr<AEValueExpr>(new AEColumn(in_resultTable, whole->second)));
            return;
        }
        for (AETreeWalker walker(item); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_COLUMN != node->GetNodeType())
            {
                continue;
            }
            RURExtColumnRef ref;
            if (!GetTableColRef(node, ref) || (ref.GetTable().Get() != m_table.Get()))
            {
                continue;
            }
            const std::map<vireo_uint16, vireo_uint16>::const_iterator mapped = m_columnMap.find(ref.GetColumnIndex());
            if (m_columnMap.end() != mapped)
            {
                AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                column->SetNamedRelationalExpr(in_resultTable);
                column->SetColumnNum(mapped->second);
            }
        }
    }

    void RURExtAbstractProjectionHandler::UpdateCorrelationSpecAndRenamedColumns(const AEValueList& in_list,
                                                                                 AETable& in_sourceTable,
                                                                                 AutoPtr<AETable>& io_resultTable)
    {
        std::map<vireo_uint16, vireo_uint16> sourceOf;
        for (const auto& entry : m_columnMap)
        {
            sourceOf[entry.second] = entry.first;
        }
        const vireo_uint16 resultCount = io_resultTable->GetColumnCount();
        if (resultCount == m_columnMap.size())
        {
            std::vector<vireo_uint16> columnMap;
            for (const auto& entry : sourceOf)
            {
                columnMap.push_back(entry.second);
            }
            io_resultTable->OverrideCorrelationSpec(&in_sourceTable, columnMap);
        }
        else if (in_sourceTable.HasRenamedColumns())
        {
            std::vector<vireo_wstring> sourceNames;
            in_sourceTable.GetColumnNames(sourceNames);
            std::vector<vireo_wstring> names;
            for (vireo_uint16 i = 0; i < resultCount; ++i)
            {
                const std::map<vireo_uint16, vireo_uint16>::const_iterator source = sourceOf.find(i);
                const bool named = (sourceOf.end() != source) && (source->second < sourceNames.size());
                names.push_back(named ? sourceNames[source->second] : ProjectedColumnName(*io_resultTable, i));
            }
            io_resultTable->OverrideColumnNames(names);
        }
        ApplyAliases(in_list, io_resultTable);
    }

    void RURExtAbstractProjectionHandler::ApplyAliases(const AEValueList& in_list, AutoPtr<AETable>& io_resultTable)
    {
        const vireo_uint16 resultCount = io_resultTable->GetColumnCount();
        std::vector<vireo_wstring> aliases(resultCount);
        bool hasAlias = false;
        for (const auto& entry : m_projectionMap)
        {
            const AENode* item = in_list.GetChild(entry.first);
            if ((AE_NT_VX_RENAME == item->GetNodeType()) && (entry.second < resultCount))
            {
                item->GetAsValueExpr()->GetName(aliases[entry.second]);
                hasAlias = true;
            }
        }
        if (!hasAlias)
        {
            return;
        }
        for (vireo_uint16 i = 0; i < resultCount; ++i)
        {
            if (aliases[i].IsNull() || aliases[i].IsEmpty())
            {
                aliases[i] = ProjectedColumnName(*io_resultTable, i);
            }
        }
        io_resultTable->OverrideColumnNames(aliases);
    }
    bool RURExtAbstractProjectionHandler::PassdownAdd(AEAdd*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownBooleanValue(AEBooleanValueExpr*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownCountStarAggrFunction(AECountStarAggrFunction*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownCustomScalarFn(AECustomScalarFn*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownDivide(AEDivide*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownIntervalLiteral(AEIntervalLiteral*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownLiteral(AELiteral*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownMultiply(AEMultiply*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownNativeValueExpr(AENativeValueExpr*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownNegate(AENegate*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownNull(AENull*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownParameter(AEParameter*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownScalarFn(AEScalarFn*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownSearchedCase(AESearchedCase*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownSimpleCase(AESimpleCase*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownSubtract(AESubtract*, const vireo_wstring*)
    {
        return false;
    }

    bool RURExtAbstractProjectionHandler::PassdownValueSubQuery(AEValueSubQuery*, const vireo_wstring*)
    {
        return false;
    }
}
}
