#include "RUR/IQueryExecutor.h"

#include <vector>

#include "RUR/IResult.h"
#include "RUR/ResultsWrapper.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    IQueryExecutor::~IQueryExecutor()
    {
    }

    IColumns* IQueryExecutor::GetPrepareMetadata()
    {
        IResults* results = GetResults();
        if (nullptr == results)
        {
            VIREO_TRACE(1, "GetResults() returned NULL!");
            return nullptr;
        }
        IResult* result = results->GetCurrentResult();
        if (nullptr == result)
        {
            VIREO_TRACE(1, "GetResults()->GetCurrentResult() returned NULL!");
            return nullptr;
        }
        return (RESULT_SET == result->GetResultType()) ? result->GetSelectColumns() : nullptr;
    }

    void IQueryExecutor::UpdateParameters(IParameterModifier& /* in_modifier */)
    {
    }

    IResults* IQueryExecutor::GetResults()
    {
        VIREO_ASSERT_MSG(false, "%s", "Vireo::RUR::IQueryExecutor::GetResults() not overriden!");
        return nullptr;
    }

    AutoPtr<IQueryExecutor::Results> IQueryExecutor::GetResults(Result& out_outcome)
    {
        out_outcome.m_outcome = RESULT_FROM_PARAM_SET_STATUSES;
        return AutoPtr<Results>(new ResultsWrapper(GetResults(), false));
    }

    IQueryExecutor::PushedParamMode IQueryExecutor::GetPushedParamMode()
    {
        return PUSH_PARAMS_BEFORE_EXECUTE;
    }

    bool IQueryExecutor::GetNextPushedParamRequested(vireo_uint32& /* out_paramSet */,
                                                     vireo_uint16& /* out_paramNumber */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"GetNextPushedParamRequested"));
        params.push_back(vireo_wstring(L"Include/RUR/IQueryExecutor"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    void IQueryExecutor::Reset()
    {
    }

    bool IQueryExecutor::MayChangeData() const
    {
        return true;
    }

    DataChange IQueryExecutor::GetDataChange(bool in_hasReturned) const
    {
        if (!MayChangeData())
        {
            return DATA_UNCHANGED;
        }
        return in_hasReturned ? DATA_CHANGED : DATA_CHANGE_UNKNOWN;
    }

    bool IQueryExecutor::IsBulkExecuteSupported(vireo_uint32 /* in_paramSetCount */,
                                                const std::vector<IBulkProcessor*>& /* in_processors */)
    {
        return false;
    }

    void IQueryExecutor::ExecuteBulk(IWarningListener* /* in_listener */,
                                     vireo_uint32 /* in_paramSetCount */,
                                     const std::vector<IBulkProcessor*>& /* in_processors */,
                                     IParameterSetStatusSet* /* io_statuses */)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"ExecuteBulk"));
        params.push_back(vireo_wstring(L"Include/RUR/IQueryExecutor"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    AutoPtr<IQueryExecutor::Results> IQueryExecutor::WrapIResults(AutoPtr<IResults> in_results)
    {
        AutoPtr<Results> wrapper(new ResultsWrapper(in_results.Get(), true));
        in_results.Relinquish();
        return wrapper;
    }
}
}
