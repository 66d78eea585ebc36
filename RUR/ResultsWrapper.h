#ifndef VIREO_RUR_RESULTSWRAPPER_H
#define VIREO_RUR_RESULTSWRAPPER_H

#include "RUR/IQueryExecutor.h"

namespace Vireo
{
namespace RUR
{
    // Walks one IResults as the statement layer walks results: the first
    // Next answers the current result without moving, each later one moves
    // first.
    class ResultsWrapper : public IQueryExecutor::Results
    {
    public:
        // in_results may be null (no results at all); with in_owned the
        // wrapper deletes it.
        ResultsWrapper(IResults* in_results, bool in_owned);

        ~ResultsWrapper() override;

        bool GetResultsCount(vireo_uint64& out_count) override;

        bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override;

        // The three arguments are not used.
        IResult* Next(Support::IWarningListener& in_listener, IParameterSetIter& io_outputParams,
                      IParameterSetStatusSet& io_statuses) override;

    private:
        ResultsWrapper(const ResultsWrapper&) = delete;
        ResultsWrapper& operator=(const ResultsWrapper&) = delete;

        IResults* m_results;
        bool m_owned;
        bool m_started;
    };
}
}

#endif
