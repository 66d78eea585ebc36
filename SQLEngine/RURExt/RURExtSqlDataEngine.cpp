#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"

#include "RUR/RURException.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtSqlDataEngine::RURExtSqlDataEngine()
    {
    }

    RURExtSqlDataEngine::~RURExtSqlDataEngine()
    {
    }

    RURExtDataEngineContext* RURExtSqlDataEngine::GetContext()
    {
        if (m_context.IsNull())
        {
            m_context = CreateContext();
            VIREO_ASSERT(!m_context.IsNull());
        }
        return m_context.Get();
    }

    void RURExtSqlDataEngine::ReleaseContext()
    {
        m_context = SharedPtr<RURExtDataEngineContext>();
    }

    SharedPtr<RURExtProcedure> RURExtSqlDataEngine::OpenProcedure(const vireo_wstring&, const vireo_wstring&,
                                                                  const vireo_wstring&)
    {
        return SharedPtr<RURExtProcedure>();
    }

    SharedPtr<RURExtNativeResultSet> RURExtSqlDataEngine::CreateNativeResultSet(const vireo_wstring&,
                                                                                const std::vector<vireo_wstring>&)
    {
        VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"), -1, -1));
    }

    SharedPtr<RURExtNativeValueExpression> RURExtSqlDataEngine::CreateNativeValueExpression(
        const vireo_wstring&, const std::vector<vireo_wstring>&)
    {
        VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"), -1, -1));
    }
}
}
