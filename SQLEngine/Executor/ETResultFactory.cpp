#include "SQLEngine/Executor/ETResultFactory.h"

#include "RUR/IColumns.h"
#include "RUR/IResults.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETResultFactory::Execution::Execution(ETResultFactory& in_parentFactory, vireo_uint32 in_numParamSets) :
        m_parentFactory(in_parentFactory), m_numParamSets(in_numParamSets)
    {
    }

    ETResultFactory::Execution::~Execution()
    {
    }

    ETResultFactory::ETResultFactory(RURExtExecutorContext& in_context, bool in_aggregateRowCounts,
                                     bool in_aggregateResultSets) :
        m_context(in_context),
        m_numParamSets(0),
        m_aggregateRowCounts(in_aggregateRowCounts),
        m_aggregateResultSets(in_aggregateResultSets),
        m_hasExecuted(false),
        m_currentExecution(nullptr)
    {
    }

    ETResultFactory::~ETResultFactory()
    {
    }

    AutoPtr<RUR::IColumns> ETResultFactory::GetMetadataForPrepare()
    {
        return AutoPtr<RUR::IColumns>();
    }

    ETCompoundResultFactory* ETResultFactory::GetAsCompoundFactory()
    {
        return nullptr;
    }

    AutoPtr<ETResultFactory> ETResultFactory::Create(AEStatement*, RURExtExecutorContext*)
    {
        SE_THROW_INVALID_OPR("Create", "Executor/ETResultFactory");
    }
}
}
