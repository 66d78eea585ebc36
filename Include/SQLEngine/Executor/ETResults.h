#ifndef VIREO_SQLENGINE_ETRESULTS_H
#define VIREO_SQLENGINE_ETRESULTS_H

#include <vector>

#include "RUR/IResults.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The results of one execution: the collections of one or more result
    // factories, walked one after another as a single collection. Owns every
    // collection it is given.
    class ETResults : public RUR::IResults
    {
    public:
        ETResults();

        ~ETResults() override;

        // Null past the last collection.
        RUR::IResult* GetCurrentResult() override;

        // The current collection's answer; past the last collection fails
        // the assertion.
        bool GetSourceParameterSet(vireo_uint32& out_paramSet) const override;

        // The results of all collections; more than 65535 fails the
        // assertion.
        vireo_uint16 GetResultsCount() override;

        bool Next() override;

        // Back to the first result of the first collection.
        void Reset() override;

        // A null collection, or one that would take the cached count above
        // 65535, fails the assertion and is deleted.
        void AddResults(Support::AutoPtr<RUR::IResults> in_results);

        // Deletes every collection.
        void Clear();

    private:
        ETResults(const ETResults&) = delete;
        ETResults& operator=(const ETResults&) = delete;

        std::vector<RUR::IResults*> m_results;
        vireo_uint32 m_outerPos;
        vireo_uint16 m_numResults;
    };
}
}

#endif
