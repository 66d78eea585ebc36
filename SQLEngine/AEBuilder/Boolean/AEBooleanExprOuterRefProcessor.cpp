#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"

#include <vector>

#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    void AEBooleanExprOuterRefProcessor::Process(AEBooleanExpr& in_boolExpr,
                                                 const SharedPtr<AEQueryScope>& in_queryScope)
    {
        AEBooleanExprOuterRefProcessor processor(in_queryScope);
        processor.AEBooleanExprWalker::Process(&in_boolExpr);
    }

    AEBooleanExprOuterRefProcessor::AEBooleanExprOuterRefProcessor(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBooleanExprWalker(in_queryScope)
    {
    }

    AEBooleanExprOuterRefProcessor::~AEBooleanExprOuterRefProcessor()
    {
    }

    SharedPtr<AEValueExpr> AEBooleanExprOuterRefProcessor::ProcessValue(AEValueExpr* in_valueExpr)
    {
        VIREO_ASSERT(in_valueExpr);
        return AEValueExprOuterRefProcessor::Process(*in_valueExpr, m_queryScope);
    }

    void AEBooleanExprOuterRefProcessor::ProcessValueList(AEValueList* in_valueList)
    {
        VIREO_ASSERT(in_valueList);
        AEValueExprOuterRefProcessor::Process(*in_valueList, m_queryScope);
    }

    void AEBooleanExprOuterRefProcessor::DefaultVisit(AENode* in_node)
    {
        VIREO_ASSERT(in_node);
        SETHROW(SESqlErrorException(SE_ERR_NON_GROUPING_COL, std::vector<vireo_wstring>(1, in_node->GetLogString())));
    }
}
}
