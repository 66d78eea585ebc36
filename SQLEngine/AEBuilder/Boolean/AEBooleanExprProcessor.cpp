#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    void AEBooleanExprProcessor::Process(AEBooleanExpr& in_boolExpr, const SharedPtr<AEQueryScope>& in_queryScope)
    {
        AEBooleanExprProcessor processor(in_queryScope);
        processor.AEBooleanExprWalker::Process(&in_boolExpr);
    }

    AEBooleanExprProcessor::AEBooleanExprProcessor(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBooleanExprWalker(in_queryScope)
    {
    }

    AEBooleanExprProcessor::~AEBooleanExprProcessor()
    {
    }

    SharedPtr<AEValueExpr> AEBooleanExprProcessor::ProcessValue(AEValueExpr* in_valueExpr)
    {
        VIREO_ASSERT(in_valueExpr);
        return AEValueExprComposer::Compose(*in_valueExpr, m_queryScope);
    }

    void AEBooleanExprProcessor::ProcessValueList(AEValueList* in_valueList)
    {
        VIREO_ASSERT(in_valueList);
        AEValueExprComposer::Compose(*in_valueList, m_queryScope);
    }

    void AEBooleanExprProcessor::DefaultVisit(AENode* /* in_node */)
    {
        SE_THROW_INVALID_OPR("DefaultVisit", "AEBuilder/Boolean/AEBooleanExprProcessor");
    }
}
}
