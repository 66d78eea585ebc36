#include "SQLEngine/AETree/Relational/AEUnpivot.h"

#include <memory>
#include <set>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AEClonedColumn.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const UNPIVOT_FILE = "AETree/Relational/AEUnpivot";

    // ={"a","b"}
    void AddColumnNamesToLogString(const std::vector<vireo_wstring>& in_names, vireo_wstring& io_log)
    {
        io_log += vireo_wstring(L"={");
        for (size_t i = 0; i < in_names.size(); ++i)
        {
            if (0 != i)
            {
                io_log += vireo_wstring(L",");
            }
            io_log += vireo_wstring(L"\"") + in_names[i] + vireo_wstring(L"\"");
        }
        io_log += vireo_wstring(L"}");
    }

    // What an entry without aliases offers its unpivot column: a wide
    // string as long as its column names joined by one separator.
    Vireo::Support::AutoPtr<Vireo::RUR::IColumn> MakeNamesColumn(const Vireo::SQLEngine::AEValueList& in_columns)
    {
        size_t length = 0;
        const vireo_uint32 count = in_columns.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            vireo_wstring name;
            in_columns.GetValueExpr(i)->GetName(name);
            length += name.GetLength();
        }
        length += (0 == count) ? 0 : count - 1;
        AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
        type->SetLength(length);
        return AutoPtr<Vireo::RUR::IColumn>(new Vireo::RUR::RURResultSetColumn(
            std::move(type),
            AutoPtr<Vireo::RUR::RURColumnMetadata>(
                new Vireo::RUR::RURColumnMetadata(Vireo::RUR::RURColumnMetadata::GetDefaultCollation()))));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEUnpivot::AEUnpivot(AutoPtr<AERelationalExpr> in_operand, const std::vector<vireo_wstring>& in_measureColumns,
                         const std::vector<vireo_wstring>& in_unpivotColumns,
                         AutoPtr<AEUnpivotGroupDefinitionList> in_groupDefinitions, ICoercionHandler& in_coercion,
                         bool in_includeNulls, const vireo_wstring& in_corName) :
        AEUnaryExprT(std::move(in_operand)),
        m_measureColumnList(in_measureColumns),
        m_unpivotColumnList(in_unpivotColumns),
        m_unpivotGroupDefinitionList(std::move(in_groupDefinitions)),
        m_coercionHandler(in_coercion),
        m_columns(new RUR::RURResultSetColumns(true)),
        m_includeNulls(in_includeNulls)
    {
        if (m_unpivotGroupDefinitionList.IsNull())
        {
            SE_THROW_INVALID_ARG(UNPIVOT_FILE);
        }
        SetCorName(in_corName);
        InitializeColumns();
        m_unpivotGroupDefinitionList->SetParent(this);
    }

    AEUnpivot::AEUnpivot(const AEUnpivot& in_other) :
        AEUnaryExprT(in_other),
        m_columnTypes(in_other.m_columnTypes),
        m_measureColumnList(in_other.m_measureColumnList),
        m_unpivotColumnList(in_other.m_unpivotColumnList),
        m_unpivotGroupDefinitionList(in_other.m_unpivotGroupDefinitionList->Clone()),
        m_coercionHandler(in_other.m_coercionHandler),
        m_columns(new RUR::RURResultSetColumns(true)),
        m_unreferencedColumnNumbers(in_other.m_unreferencedColumnNumbers),
        m_unpivotGroupDefMapping(in_other.m_unpivotGroupDefMapping),
        m_includeNulls(in_other.m_includeNulls)
    {
        const vireo_uint16 count = in_other.m_columns->GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            m_columns->AddColumn(AutoPtr<RUR::IColumn>(new AEClonedColumn(*in_other.m_columns->GetColumn(i))));
        }
        m_unpivotGroupDefinitionList->SetParent(this);
    }

    AEUnpivot::~AEUnpivot()
    {
    }

    void AEUnpivot::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitUnpivot(this);
    }

    AEUnpivot* AEUnpivot::Clone() const
    {
        return new AEUnpivot(*this);
    }

    AENodeType AEUnpivot::GetNodeType() const
    {
        return AE_NT_RX_UNPIVOT;
    }

    vireo_wstring AEUnpivot::GetLogString() const
    {
        VIREO_ASSERT_MSG(!GetCorName().IsNull(), "%s", "!m_corName.IsNull()");
        vireo_wstring log(L"AEUnpivot: Alias=\"");
        log += GetCorName();
        log += vireo_wstring(L"\" MeasureCols");
        AddColumnNamesToLogString(m_measureColumnList, log);
        log += vireo_wstring(L" UnpivotCols");
        AddColumnNamesToLogString(m_unpivotColumnList, log);
        return log;
    }

    vireo_uint32 AEUnpivot::GetChildCount() const
    {
        return 2;
    }

    AENode* AEUnpivot::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEUnpivot*>(this)->GetChild(in_index));
    }

    const AENode* AEUnpivot::GetChild(vireo_uint32 in_index) const
    {
        switch (in_index)
        {
            case 0:
                return GetOperand();
            case 1:
                return m_unpivotGroupDefinitionList.Get();
            default:
                SE_THROW_INVALID_ARG(UNPIVOT_FILE);
        }
    }

    void AEUnpivot::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(GetOperand());
        out_dependencies.push_back(m_unpivotGroupDefinitionList.Get());
    }

    vireo_uint16 AEUnpivot::GetColumnCount() const
    {
        return m_columns->GetColumnCount();
    }

    RUR::IColumn* AEUnpivot::GetColumn(vireo_uint16 in_columnNum)
    {
        VIREO_ASSERT_MSG(in_columnNum < m_columns->GetColumnCount(), "%s", "in_columnNum < m_columns->GetColumnCount()");
        return m_columns->GetColumn(in_columnNum);
    }

    AEUnpivot* AEUnpivot::GetAsUnpivot()
    {
        return this;
    }

    const AEUnpivot* AEUnpivot::GetAsUnpivot() const
    {
        return this;
    }

    void AEUnpivot::SetDataNeeded(vireo_uint16, bool)
    {
    }

    void AEUnpivot::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        out_catalogName = vireo_wstring(L"");
    }

    void AEUnpivot::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        out_schemaName = vireo_wstring(L"");
    }

    void AEUnpivot::GetTableName(vireo_wstring& out_tableName) const
    {
        out_tableName = GetCorName();
    }

    RUR::IColumn* AEUnpivot::GetBaseColumn(vireo_uint16 in_index)
    {
        return GetColumn(in_index);
    }

    void AEUnpivot::InitializeColumns()
    {
        FindUnreferencedColumns();
        AddMeasureColumns();
        AddUnpivotColumns();
    }

    void AEUnpivot::FindUnreferencedColumns()
    {
        std::set<vireo_uint16> referenced;
        const vireo_uint32 entries = m_unpivotGroupDefinitionList->GetChildCount();
        for (vireo_uint32 g = 0; g < entries; ++g)
        {
            const AEValueList& columns = *m_unpivotGroupDefinitionList->GetEntry(g)->GetColumnList();
            for (vireo_uint32 i = 0; i < columns.GetChildCount(); ++i)
            {
                referenced.insert(columns.GetValueExpr(i)->GetAsColumn()->GetColumnNum());
            }
        }
        AERelationalExpr& operand = *GetOperand();
        const vireo_uint16 count = operand.GetColumnCount();
        for (vireo_uint16 b = 0; b < count; ++b)
        {
            if (0 != referenced.count(b))
            {
                continue;
            }
            m_columns->AddColumn(AutoPtr<RUR::IColumn>(new AEClonedColumn(*operand.GetColumn(b))));
            m_unpivotGroupDefMapping.push_back(b);
            m_unreferencedColumnNumbers.push_back(b);
            m_columnTypes.push_back(UNPIVOT_COL_UNREFERENCED);
        }
    }

    void AEUnpivot::AddMeasureColumns()
    {
        const vireo_uint32 entries = m_unpivotGroupDefinitionList->GetChildCount();
        for (size_t i = 0; i < m_measureColumnList.size(); ++i)
        {
            std::vector<RUR::IColumn*> inputs;
            for (vireo_uint32 g = 0; g < entries; ++g)
            {
                inputs.push_back(m_unpivotGroupDefinitionList->GetEntry(g)->GetColumnList()->GetColumn(
                    static_cast<vireo_uint16>(i)));
            }
            AddUnifiedColumn(inputs, m_measureColumnList[i], UNPIVOT_COL_MEASURE, static_cast<vireo_uint16>(i));
        }
    }

    void AEUnpivot::AddUnpivotColumns()
    {
        const vireo_uint32 entries = m_unpivotGroupDefinitionList->GetChildCount();
        for (size_t k = 0; k < m_unpivotColumnList.size(); ++k)
        {
            const vireo_uint16 position = static_cast<vireo_uint16>(k);
            std::vector<RUR::IColumn*> inputs;
            // The descriptions of entries without aliases serve only the
            // unification.
            std::vector<std::unique_ptr<RUR::IColumn>> names;
            for (vireo_uint32 g = 0; g < entries; ++g)
            {
                const AEUnpivotGroupDefinition& entry = *m_unpivotGroupDefinitionList->GetEntry(g);
                if (!entry.HasAlias())
                {
                    names.emplace_back(MakeNamesColumn(*entry.GetColumnList()).Relinquish());
                    inputs.push_back(names.back().get());
                }
                else if (AE_NT_VX_NULL != entry.GetAliasList()->GetValueExpr(position)->GetNodeType())
                {
                    inputs.push_back(entry.GetAliasList()->GetColumn(position));
                }
            }
            if (inputs.empty())
            {
                // Every entry gives NULL here: the last one decides the type.
                inputs.push_back(m_unpivotGroupDefinitionList->GetEntry(entries - 1)->GetAliasList()->GetColumn(position));
            }
            AddUnifiedColumn(inputs, m_unpivotColumnList[k], UNPIVOT_COL_UNPIVOT, position);
        }
    }

    void AEUnpivot::AddUnifiedColumn(const std::vector<RUR::IColumn*>& in_inputs, const vireo_wstring& in_name,
                                     UnpivotColumnType in_type, vireo_uint16 in_mapping)
    {
        AEMetadataUtils::TypePtr type;
        AutoPtr<RUR::RURColumnMetadata> column;
        AEMetadataUtils::CoerceMetadataForUnion(m_coercionHandler, in_inputs, type, column);
        column->m_name = in_name;
        GetTableName(column->m_tableName);
        column->m_unnamed = false;
        m_columns->AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(std::move(type), std::move(column))));
        m_unpivotGroupDefMapping.push_back(in_mapping);
        m_columnTypes.push_back(in_type);
    }
}
}
