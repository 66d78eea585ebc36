/*
 * Evaluates a native expression over a list of parameter values and serves its result as an
 * ordinary SQL value. Open opens the parameters, pairs each with its name and metadata, runs the
 * expression and stores the value it returns; RetrieveData then reads from that value. The stored
 * value outlives Close and is freed by a later Open that yields a different one, or by the
 * destructor.
 */
#include "SQLEngine/Executor/ETree/Value/ETNativeValueExpr.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/INativeValue.h"
#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const NATIVE_VALUE_FILE = "Executor/ETree/Value/ETNativeValueExpr";
}

    // Takes over the parameter list from the caller's in_params, and does so before the checks in
    // the body run. The metadata objects are merely pointed to, so they must outlive this node.
    ETNativeValueExpr::ETNativeValueExpr(SharedPtr<RURExtNativeValueExpression> in_nativeExpr,
                                         Span<const SqlTypeMetadata* const> in_paramMetadata,
                                         std::vector<vireo_wstring> in_paramNames, AutoPtr<ETValueList>& in_params) :
        m_nativeExpr(std::move(in_nativeExpr)),
        m_paramMetadata(in_paramMetadata),
        m_params(std::move(in_params)),
        m_paramNames(std::move(in_paramNames)),
        m_nativeValue(nullptr),
        m_isOpen(false)
    {
        if (m_params.IsNull() || m_nativeExpr.IsNull())
        {
            SE_THROW_INVALID_ARG(NATIVE_VALUE_FILE);
        }
        // Open walks names and metadata with one index, so unequal lengths would run past the end
        // of the names.
        if (m_paramNames.size() != m_paramMetadata.size())
        {
            SE_THROW_INVALID_ARG(NATIVE_VALUE_FILE);
        }
    }

    ETNativeValueExpr::~ETNativeValueExpr()
    {
        if (nullptr != m_nativeValue)
        {
            m_nativeValue->Free();
        }
    }

    void ETNativeValueExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitNativeValueExpr(this);
    }

    ETNodeType ETNativeValueExpr::GetNodeType() const
    {
        return ET_NT_NATIVE_VALUE_EXPR;
    }

    vireo_uint32 ETNativeValueExpr::GetChildCount() const
    {
        return m_params->GetChildCount();
    }

    ETNode* ETNativeValueExpr::GetChild(vireo_uint32 in_index)
    {
        return m_params->GetChild(in_index);
    }

    vireo_wstring ETNativeValueExpr::GetLogString() const
    {
        return vireo_wstring(L"ETNativeValueExpr");
    }

    void ETNativeValueExpr::Open()
    {
        // A second Open without a Close in between is refused, before the parameters are touched.
        if (m_isOpen)
        {
            SE_THROW_LOGIC_ERROR(NATIVE_VALUE_FILE);
        }
        m_params->Open();
        // From here on the parameters are open, so a failure while the list is built or the
        // expression runs must close them again. The node then stays closed and keeps its earlier
        // value, if it had one.
        try
        {
            std::vector<RURExtNamedInputParameterValue> parameters;
            parameters.reserve(m_paramMetadata.size());
            for (size_t i = 0; i < m_paramMetadata.size(); ++i)
            {
                parameters.emplace_back(m_paramNames[i], *m_paramMetadata.data()[i],
                                        *m_params->GetItem(static_cast<vireo_uint32>(i)));
            }
            AutoPtr<INativeValue> created = m_nativeExpr->Execute(parameters);
            // Ownership passes to the raw member, because the value is given back through Free and
            // not by the AutoPtr.
            INativeValue* value = created.Relinquish();
            // The old value goes only once the new one exists.
            if ((nullptr != m_nativeValue) && (value != m_nativeValue))
            {
                // Skipped when Execute hands back the object already held; freeing it would leave
                // m_nativeValue pointing at a released value.
                m_nativeValue->Free();
            }
            m_nativeValue = value;
        }
        catch (...)
        {
            m_params->Close();
            throw;
        }
        m_isOpen = true;
    }

    void ETNativeValueExpr::Close()
    {
        // The native value is kept here, so closing does not release it.
        m_params->Close();
        m_isOpen = false;
    }

    bool ETNativeValueExpr::IsOpen() const
    {
        return m_isOpen;
    }

    void ETNativeValueExpr::Reset()
    {
        // Resets the parameters without running the expression again; a fresh value takes Close
        // followed by Open.
        m_params->Reset();
    }

    bool ETNativeValueExpr::RetrieveData(DataRequest& io_request)
    {
        // There is no value until an Open has succeeded once.
        VIREO_ASSERT_MSG(m_nativeValue, "%s", "m_nativeValue");
        return m_nativeValue->RetrieveData(io_request);
    }

    ETNativeValueExpr* ETNativeValueExpr::GetAsNativeValueExpr()
    {
        return this;
    }

    const ETNativeValueExpr* ETNativeValueExpr::GetAsNativeValueExpr() const
    {
        return this;
    }

    bool ETNativeValueExpr::UpdateReturningMetadata(const SqlTypeMetadata& in_requested)
    {
        return m_nativeExpr->UpdateReturningMetadata(in_requested, m_expectedReturningMetadata);
    }
}
}
