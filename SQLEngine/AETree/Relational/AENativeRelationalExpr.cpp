#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEClonedColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const NATIVE_FILE = "AETree/Relational/AENativeRelationalExpr";
}

namespace Vireo
{
namespace SQLEngine
{
    AENativeRelationalExpr::AENativeRelationalExpr(const SharedPtr<RURExtNativeResultSet>& in_nativeResultSet,
                                                   AutoPtr<AEValueList> in_paramList,
                                                   AutoVector<SqlTypeMetadata>& in_paramMetadata,
                                                   std::vector<vireo_wstring> in_paramNames,
                                                   AutoPtr<RUR::RURResultSetColumns> in_columns) :
        m_paramList(std::move(in_paramList)),
        m_nativeResultSet(in_nativeResultSet),
        m_columns(in_columns.Relinquish()),
        m_paramNames(std::move(in_paramNames)),
        m_dataNeededCols(m_columns->GetColumnCount(), 0),
        m_columnsFromResultSet(0 == m_columns->GetColumnCount())
    {
        if (!m_paramList.IsNull())
        {
            m_paramList->SetParent(this);
        }
        m_paramMetadata.swap(in_paramMetadata);
        SetColumns();
        if (m_columnsFromResultSet)
        {
            m_dataNeededCols.resize(m_columns->GetColumnCount(), 0);
        }
    }

    AENativeRelationalExpr::AENativeRelationalExpr(const AENativeRelationalExpr& in_other) :
        AERelationalExpr(in_other),
        m_paramList(in_other.m_paramList->Clone()),
        m_nativeResultSet(in_other.m_nativeResultSet),
        m_paramNames(in_other.m_paramNames),
        m_dataNeededCols(in_other.m_dataNeededCols),
        m_columnsFromResultSet(in_other.m_columnsFromResultSet)
    {
        m_paramList->SetParent(this);
        AEUtils::CloneNativeParameterMetadata(in_other.m_paramMetadata, m_paramMetadata);
        InitializeColumns(*in_other.m_columns);
    }

    AENativeRelationalExpr::~AENativeRelationalExpr()
    {
    }

    void AENativeRelationalExpr::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNativeRelationalExpr(this);
    }

    AENativeRelationalExpr* AENativeRelationalExpr::Clone() const
    {
        return new AENativeRelationalExpr(*this);
    }

    AENodeType AENativeRelationalExpr::GetNodeType() const
    {
        return AE_NT_RX_NATIVE;
    }

    vireo_wstring AENativeRelationalExpr::GetLogString() const
    {
        return vireo_wstring(L"AENativeRelationalExpr");
    }

    vireo_uint32 AENativeRelationalExpr::GetChildCount() const
    {
        return HasParamsList() ? 1 : 0;
    }

    AENode* AENativeRelationalExpr::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AENativeRelationalExpr*>(this)->GetChild(in_index));
    }

    const AENode* AENativeRelationalExpr::GetChild(vireo_uint32 in_index) const
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(NATIVE_FILE);
        }
        if (!HasParamsList())
        {
            SE_THROW_INVALID_OPR("GetChild", NATIVE_FILE);
        }
        return m_paramList.Get();
    }

    void AENativeRelationalExpr::Validate()
    {
        if (m_nativeResultSet.IsNull() || m_paramList.IsNull() || m_columns.IsNull())
        {
            AE_THROW_INVALID_AET(NATIVE_FILE);
        }
        AEUtils::CheckNativeParameterForNullMetadata(m_paramMetadata);
        AERelationalExpr::Validate();
    }

    void AENativeRelationalExpr::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_paramList.Get());
    }

    vireo_uint16 AENativeRelationalExpr::GetColumnCount() const
    {
        if (m_columns.IsNull())
        {
            AE_THROW_INVALID_AET(NATIVE_FILE);
        }
        return m_columns->GetColumnCount();
    }

    RUR::IColumn* AENativeRelationalExpr::GetColumn(vireo_uint16 in_index)
    {
        if (m_columns.IsNull())
        {
            AE_THROW_INVALID_AET(NATIVE_FILE);
        }
        return m_columns->GetColumn(in_index);
    }

    AENativeRelationalExpr* AENativeRelationalExpr::GetAsNativeRelationalExpr()
    {
        return this;
    }

    const AENativeRelationalExpr* AENativeRelationalExpr::GetAsNativeRelationalExpr() const
    {
        return this;
    }

    void AENativeRelationalExpr::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        VIREO_ASSERT(in_column < m_dataNeededCols.size());
        m_dataNeededCols[in_column] = in_needed ? 1 : 0;
    }

    AEValueList* AENativeRelationalExpr::GetParamList() const
    {
        if (!HasParamsList())
        {
            SE_THROW_INVALID_OPR("GetParamList", NATIVE_FILE);
        }
        return m_paramList.Get();
    }

    Span<const SqlTypeMetadata* const> AENativeRelationalExpr::GetParamMetadata() const
    {
        return Span<const SqlTypeMetadata* const>(m_paramMetadata.data(), m_paramMetadata.size());
    }

    const SharedPtr<RURExtNativeResultSet>& AENativeRelationalExpr::GetNativeResultSet() const
    {
        if (m_nativeResultSet.IsNull())
        {
            SE_THROW_INVALID_OPR("GetNativeResultSet", NATIVE_FILE);
        }
        return m_nativeResultSet;
    }

    void AENativeRelationalExpr::UpdateParameterMetadata()
    {
        m_nativeResultSet->UpdateParameterMetadata(m_paramMetadata, false);
        SetColumns();
    }

    void AENativeRelationalExpr::SetColumns()
    {
        if (!m_columnsFromResultSet)
        {
            return;
        }
        const vireo_uint16 before = m_columns.IsNull() ? 0 : m_columns->GetColumnCount();
        m_columns = m_nativeResultSet->GetColumns(*m_paramList);
        if (m_columns.IsNull())
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        if ((0 != before) && (before != m_columns->GetColumnCount()))
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
    }

    void AENativeRelationalExpr::InitializeColumns(const RUR::IColumns& in_columns)
    {
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        const vireo_uint16 count = in_columns.GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            columns->AddColumn(AutoPtr<RUR::IColumn>(new AEClonedColumn(*in_columns.GetColumn(i))));
        }
        m_columns.Reset(columns.Relinquish());
    }
}
}
