/*
 * Stands in for a column found elsewhere: by number in a relational expression when the proxy has
 * one, otherwise in the value it was built on. GetColumn makes that choice. Two proxies are equal
 * when expression and column number match. The query scope is shared and needed to the very end,
 * because the destructor unregisters the proxy there.
 */
#include "SQLEngine/AETree/Value/AEProxyColumn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/NumberConverter.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const PROXY_COLUMN_FILE = "AETree/Value/AEProxyColumn";
}

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring AEProxyColumn::s_separator(L".");

    AEProxyColumn::AEProxyColumn(const SharedPtr<AEValueExpr>& in_refVal,
                                 const SharedPtr<AEQueryScope>& in_qsResolved,
                                 AERelationalExpr* in_relExpr, vireo_uint16 in_colNum) :
        m_qsResolved(in_qsResolved),
        m_materializedRelExpr(nullptr),
        m_refVal(in_refVal),
        m_relExpr(in_relExpr),
        m_colNum(in_colNum)
    {
        VIREO_ASSERT(!m_qsResolved.IsNull());
        // The relational expression may be null, and then the column number is not checked. With
        // an expression of 3 columns, numbers 0 to 2 pass and 3 is refused.
        if (m_refVal.IsNull() || ((nullptr != in_relExpr) && (in_colNum >= in_relExpr->GetColumnCount())))
        {
            SE_THROW_INVALID_ARG(PROXY_COLUMN_FILE);
        }
    }

    // m_refVal is not carried over, so GetColumn throws on a copy that has no relational
    // expression either. The materialized expression also starts again as null.
    AEProxyColumn::AEProxyColumn(const AEProxyColumn& in_other) :
        AEForwardedColumnT(in_other),
        m_qsResolved(in_other.m_qsResolved),
        m_materializedRelExpr(nullptr),
        m_relExpr(in_other.m_relExpr),
        m_colNum(in_other.m_colNum)
    {
    }

    AEProxyColumn::~AEProxyColumn()
    {
        // Members are released only after this body, so m_qsResolved still holds the scope during
        // the call.
        m_qsResolved->UnregisterProxyColumn(this);
    }

    void AEProxyColumn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitProxyColumn(this);
    }

    AEProxyColumn* AEProxyColumn::Clone() const
    {
        return new AEProxyColumn(*this);
    }

    AENodeType AEProxyColumn::GetNodeType() const
    {
        return AE_NT_VX_PROXYCOLUMN;
    }

    // Works only with a relational expression; the referenced value alone is not enough and leads
    // to a throw.
    vireo_wstring AEProxyColumn::GetLogString() const
    {
        if (nullptr == m_relExpr)
        {
            SE_THROW_LOGIC_ERROR(PROXY_COLUMN_FILE);
        }
        const RUR::IColumn* column = GetColumn();
        VIREO_ASSERT(column);
        vireo_wstring text;
        if (column->IsUnnamed())
        {
            // The number counts from zero, so the first column reads "column #0".
            text = m_relExpr->GetLogString() + vireo_wstring(L" - column #") +
                   NumberConverter::ConvertUInt16ToWString(m_colNum);
        }
        else
        {
            vireo_wstring parts[3];
            column->GetCatalogName(parts[0]);
            column->GetSchemaName(parts[1]);
            column->GetTableName(parts[2]);
            for (const vireo_wstring& part : parts)
            {
                // An empty part is dropped together with its separator: no catalog, schema S,
                // table T and name C give S.T.C.
                if (0 != part.GetLength())
                {
                    text += part + s_separator;
                }
            }
            vireo_wstring name;
            column->GetName(name);
            text += name;
        }
        return vireo_wstring(L"AEProxyColumn: ") + text;
    }

    void AEProxyColumn::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        if (!m_refVal.IsNull())
        {
            out_dependencies.push_back(m_refVal.Get());
        }
        if (nullptr != m_relExpr)
        {
            out_dependencies.push_back(m_relExpr);
        }
    }

    // Expressions are compared by address, so two separate expressions with the same content make
    // unequal proxies. m_refVal plays no part.
    bool AEProxyColumn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        VIREO_ASSERT((NULL != m_relExpr) && (SE_INVALID_COLUMN_NUMBER != m_colNum));
        if (AE_NT_VX_PROXYCOLUMN != in_another->GetNodeType())
        {
            return false;
        }
        const AEProxyColumn* other = static_cast<const AEProxyColumn*>(in_another);
        return (m_relExpr == other->m_relExpr) && (m_colNum == other->m_colNum);
    }

    RUR::IColumn* AEProxyColumn::GetColumn() const
    {
        // The expression wins even while m_refVal is still set.
        if (nullptr != m_relExpr)
        {
            if (SE_INVALID_COLUMN_NUMBER == m_colNum)
            {
                SE_THROW_LOGIC_ERROR(PROXY_COLUMN_FILE);
            }
            return m_relExpr->GetColumn(m_colNum);
        }
        // A copy made before the aggregation existed has nothing to read.
        if (m_refVal.IsNull())
        {
            SE_THROW_LOGIC_ERROR(PROXY_COLUMN_FILE);
        }
        return m_refVal.Get();
    }

    AEProxyColumn* AEProxyColumn::GetAsProxyColumn()
    {
        return this;
    }

    const AEProxyColumn* AEProxyColumn::GetAsProxyColumn() const
    {
        return this;
    }
}
}
