/*
 * Presents a boolean expression as a SQL_BIT value, so that a condition can stand where a value is
 * expected. Life-cycle calls go straight to the wrapped expression, and RetrieveData turns its
 * three-valued result into 1, 0 or null.
 */
#include "SQLEngine/Executor/ETree/Value/ETBooleanValueExpr.h"

#include <utility>

#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETBooleanValueExpr::ETBooleanValueExpr(AutoPtr<ETBooleanExpr> in_booleanExpr) :
        m_booleanExpr(std::move(in_booleanExpr))
    {
    }

    ETBooleanValueExpr::~ETBooleanValueExpr()
    {
    }

    void ETBooleanValueExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitBooleanValue(this);
    }

    ETNodeType ETBooleanValueExpr::GetNodeType() const
    {
        return ET_NT_BOOLEAN_VALUE;
    }

    vireo_uint32 ETBooleanValueExpr::GetChildCount() const
    {
        return 1;
    }

    // The wrapped condition is the single child, so index 0 is the one valid index. The node keeps
    // ownership of what it returns.
    ETNode* ETBooleanValueExpr::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Value/ETBooleanValueExpr");
        }
        return m_booleanExpr.Get();
    }

    vireo_wstring ETBooleanValueExpr::GetLogString() const
    {
        return vireo_wstring(L"ETBooleanValueExpr: ");
    }

    void ETBooleanValueExpr::Open()
    {
        m_booleanExpr->Open();
    }

    void ETBooleanValueExpr::Close()
    {
        m_booleanExpr->Close();
    }

    bool ETBooleanValueExpr::IsOpen() const
    {
        return m_booleanExpr->IsOpen();
    }

    void ETBooleanValueExpr::Reset()
    {
        m_booleanExpr->Reset();
    }

    bool ETBooleanValueExpr::RetrieveData(DataRequest& io_dataRequest)
    {
        const ETBoolean result = m_booleanExpr->Evaluate();
        // The result is written below as one raw byte, which fits a holder of type SQL_BIT; the
        // caller must supply such a holder.
        VIREO_ASSERT(io_dataRequest.GetSqlData()->GetMetadata()->GetSqlType() == SQL_BIT);
        SqlData& data = *io_dataRequest.GetSqlData();
        if (ET_UNKNOWN == result)
        {
            // SQL's unknown, for example from a comparison with null, becomes a null bit and not
            // 0. The buffer is left as it was.
            data.SetNull(true);
            return false;
        }
        *static_cast<vireo_uint8*>(data.GetBuffer()) = (ET_TRUE == result) ? 1 : 0;
        // Cleared explicitly, since the same holder may still carry the null mark of an earlier
        // row.
        data.SetNull(false);
        // A bit is delivered whole in one call, so there is no further data to announce.
        return false;
    }
}
}
